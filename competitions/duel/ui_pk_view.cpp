/*
 * Stages the duel that the controller decides. Refresh checks the opening data, resets the scene
 * through Init and starts the controller's timing; the controller later calls back into
 * PlaySetSliderEffect and PlayWinerEffect. From there the steps chain by timers: winner mark,
 * fist, hole, then FinishFight, which restores the figures and closes through the controller. The
 * skip button jumps straight to FinishFight. The three tween members hold the running steps so
 * that one call can stop them.
 */
#include "competitions/duel/ui_pk_view.h"

#include <algorithm>

#include "competitions/duel/ui_pk_contorller.h"
#include "engine/assets/asset_manager.h"
#include "framework/media/audio_manager.h"
#include "framework/my_log.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"

namespace Game {
namespace {

UIPKContorller& Control() { return UIPKContorller::Instance(); }

constexpr int kTopPlayerSkin = 4;

void Sound(const char* name) { Framework::UIHooks::PlayShortSound(name); }

// An animation the skeleton lacks is skipped, leaving the current one playing; opponents' figures
// come from different templates.
void Loop(engine::Skeleton* s, const char* animation) {
    if (s && s->data() && s->data()->FindAnimation(animation)) s->SetAnimation(0, animation, true);
}

void Once(engine::Skeleton* s, const char* animation) {
    if (s && s->data() && s->data()->FindAnimation(animation)) s->SetAnimation(0, animation, false);
}

engine::Skeleton* SkeletonIn(engine::Node* holder) {
    return holder ? holder->GetComponentInChildren<engine::Skeleton>(true) : nullptr;
}

}  // namespace

void UIPKView::BindMembers(Framework::UIBinder& b) {
    b.Bind(spineFist, "spineFist");
    b.Bind(spineHole, "spineHole");
    b.Bind(selfSlider, "selfSlider");
    b.Bind(selfSliderText, "selfSliderText");
    b.Bind(otherSlider, "otherSlider");
    b.Bind(otherSliderText, "otherSliderText");
    b.Bind(Ani, "Ani");
    b.Bind(SliderAni, "SliderAni");
    b.Bind(TextAni, "TextAni");
    b.Bind(MaskLight, "MaskLight");
    b.Bind(Effect1, "Effect1");
    b.Bind(Effect2, "Effect2");
    b.Bind(Effect3, "Effect3");
    b.Bind(winerObj, "winerObj");
    b.Bind(otherObj, "otherObj");
    b.Bind(playerObj, "playerObj");
    b.Bind(targetPos, "targetPos");
    b.Bind(GDPText, "GDPText");
    b.Bind(skipBtn, "skipBtn");
    b.Bind(ready_go, "ready_go");
}

// SetUpDuel, OnReady and the count-down reach the window through this handle; while it is empty
// the duel is still decided but nothing is drawn.
void UIPKView::SetViewToControl() { Control().view = engine::Handle<UIPKView>(this); }

void UIPKView::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(skipBtn, [this] { ClickSkipBtn(); });
}

void UIPKView::Refresh() {
    // The duel stands over the pages, the bottom menu and the top bar, in the dialogue's layer.
    if (auto* root = Framework::UIRoot::Instance(); root && root->menuRoot && node()->parent() != root->menuRoot)
        node()->SetParent(root->menuRoot);
    node()->SetAsLastSibling();
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so a bad
    // opening ends in OnClose and the caller still gets its callback.
    const PKMode* mode = std::any_cast<PKMode>(&data);
    if (!mode) {
        // A caller that did not say which feature opened the duel: nothing to show.
        Framework::MyLog::LogError("UIPKView 打开参数不是 PKMode");
        Control().OnClose();
        return;
    }
    pkMode = *mode;
    Init();
    // The mode gives the default and a bool in type overrides it: a Plot duel hides the button
    // unless true is passed, a PVE duel shows it unless false is passed.
    bool showSkip = pkMode == PKMode::PVE;
    if (const bool* given = std::any_cast<bool>(&type)) showSkip = *given;
    Framework::Show(skipBtn ? skipBtn->node() : nullptr, showSkip);
    // The last OnClose left this true; unless it is cleared here, update, Complete and FinishFight
    // would all return at once.
    Control().isSkip = false;
    Control().OnReady();
}

// Puts the scene back to its start before each duel. SetUpDuel comes last because it fills the
// opponent's bar and both bar texts, and the zeroing of the bars above it would wipe that fill.
void UIPKView::Init() {
    Framework::Show(ready_go, false);
    Framework::Show(winerObj, false);
    if (GDPText) GDPText->text = Control().model ? Control().model->GetCurGDP().TokenCountText() : "0";
    InitOtherObj();
    InitSelfObj();
    InitHoleObj();
    if (selfSlider) selfSlider->SetFillAmount(0);
    if (otherSlider) otherSlider->SetFillAmount(0);
    PlaySetSliderEffect(false);
    // Old steps are stopped before tmpObj is emptied, so none of them acts on a figure of the new
    // duel.
    KillSequences();
    tmpObj = {};
    Control().SetUpDuel();
}

void UIPKView::InitOtherObj() {
    const UIPKModel::PKData& pk = Control().model->pkData;
    NPCGender = pk.gender;
    if (!otherObj) return;
    // The opponent's figure comes from its template, made once per path and kept.
    if (!otherFigure_.Get() || otherPath_ != pk.spinePath) {
        if (engine::Node* old = otherFigure_.Get()) engine::Node::Destroy(old);
        if (otherRequest_) engine::AssetManager::Release(otherRequest_);
        otherRequest_.reset();
        otherFigure_ = {};
        otherPath_ = pk.spinePath;
        if (!pk.spinePath.empty()) {
            engine::AssetRequestPtr made;
            if (engine::Node* n = engine::AssetManager::Instantiate(pk.spinePath, otherObj, &made)) {
                n->rect().anchoredPosition = {0, 0};
                // A head-sized figure stands as tall as the player's.
                const engine::Vec2 size = n->rect().sizeDelta;
                // In a holder 800 high, a figure 300 high is under the 400 limit and is doubled,
                // while one 500 high keeps its scale.
                if (size.y > 0 && size.y < otherObj->rect().sizeDelta.y * 0.5f) n->rect().localScale = {2, 2};
                otherFigure_ = n;
                otherRequest_ = std::move(made);
            } else {
                Framework::MyLog::LogError("PK 对手形象加载失败 path:" + pk.spinePath);
                if (made) engine::AssetManager::Release(made);
            }
        }
    }
    otherObj->rect().anchoredPosition = {0, 0};
    otherObj->SetActive(true);
    if (engine::Skeleton* s = OtherSkeleton()) {
        s->Advance(0);
        Loop(s, "idle");
    }
}

void UIPKView::InitSelfObj() {
    if (!playerObj) return;
    // The level is held to 0 to 4 from both sides: 7 picks "torvash_4" and -1 picks "torvash_0".
    const int level = std::min(Framework::FeatureHooks::CommitteeLevel(), kTopPlayerSkin);
    engine::Skeleton* s = SelfSkeleton();
    ChangeSkins("torvash_" + std::to_string(std::max(level, 0)), s);
    if (s) s->Advance(0);
    playerObj->rect().anchoredPosition = {0, 0};
    playerObj->SetActive(true);
    Loop(s, "idle");
}

void UIPKView::InitHoleObj() {
    Once(spineHole, "null");
    Framework::Show(spineHole ? spineHole->node() : nullptr, false);
    Framework::Show(spineFist ? spineFist->node() : nullptr, false);
}

engine::Skeleton* UIPKView::SelfSkeleton() const { return SkeletonIn(playerObj); }
engine::Skeleton* UIPKView::OtherSkeleton() const { return SkeletonIn(otherFigure_.Get()); }

void UIPKView::PlaySetSliderEffect(bool play) {
    for (engine::Node* n : {Ani, SliderAni, TextAni, MaskLight, Effect1, Effect2, Effect3}) Framework::Show(n, play);
}

void UIPKView::PlayWinerEffect(bool isWin) {
    engine::Node* winner = isWin ? playerObj : otherObj;
    if (!winerObj || !winner) return;
    winerObj->SetActive(true);
    // The woman's laugh needs both a lost duel and a female opponent; a winning player gets the
    // man's laugh whatever NPCGender says.
    const char* laugh = !isWin && !NPCGender ? "sound_woman_haha" : "sound_man_haha";
    engine::Image* bar = isWin ? selfSlider : otherSlider;
    if (bar) {
        tween = engine::Tweens::MakeSequence();
        // The member has the base tween type; the cast holds because a sequence was assigned just
        // above.
        static_cast<engine::Sequence&>(*tween)
            .Append(engine::Tweens::Scale(bar->node(), 1.1f, 0.1f))
            .Append(engine::Tweens::Scale(bar->node(), 1.0f, 0.2f));
    }
    // The figure itself sits at (0, 0) inside its holder, so the holder's position places the
    // mark: a holder at (-200, 100) puts it at (-200, 450).
    if (engine::Node* holder = winner->parent()) {
        const engine::Vec2 at = holder->rect().anchoredPosition;
        winerObj->rect().anchoredPosition = {at.x, at.y + 350};
    }
    auto seq = engine::Tweens::MakeSequence();
    // Times count from the start of the sequence: the laugh at 0.8 s, the fist at 1.4 s.
    seq->InsertCallback(0.8f, [this, isWin, laugh] {
        Loop(isWin ? SelfSkeleton() : OtherSkeleton(), "win");
        Sound(laugh);
    });
    seq->InsertCallback(1.4f, [this, isWin] { PlayFistEffect(isWin); });
    tween3 = seq;
}

// Strikes the loser and sends it to the hole. The flight lasts 1.0 s, the hole opens at 0.8 s, and
// FinishFight follows 0.3 s later, so the loser is hidden about 0.1 s before the window closes.
void UIPKView::PlayFistEffect(bool isWin) {
    if (spineFist) {
        spineFist->node()->rect().anchoredPosition = isWin ? engine::Vec2{145, -472} : engine::Vec2{-192, -472};
        spineFist->node()->SetActive(true);
        if (pkMode == PKMode::Plot) {
            ChangeSkins("拳头", spineFist);
        } else {
            ChangeSkins("气球人", spineFist);
            Sound("pveBoxing");
        }
        Once(spineFist, "fist");
    }
    Sound("sound_hit");
    engine::Node* loser = isWin ? otherObj : playerObj;
    // Kept for the end of the flight, which hides this figure, and for FinishFight, which must
    // bring it back.
    tmpObj = loser;
    Once(isWin ? OtherSkeleton() : SelfSkeleton(), "fly");
    Sound(isWin && !NPCGender ? "sound_woman" : "upgrade_cun");
    if (!loser) return;
    auto seq = engine::Tweens::MakeSequence();
    // Without a target the loser stays where it is, but the sequence still runs its callbacks, so
    // the duel still ends.
    const engine::Vec2 target = targetPos ? targetPos->rect().WorldPosition() : loser->rect().WorldPosition();
    auto fly = engine::Tweens::Move(loser, target, 1.0f);
    fly->SetEase(ease);
    seq->Append(fly);
    seq->AppendCallback([this] { Framework::Show(tmpObj.Get(), false); });
    seq->InsertCallback(0.8f, [this] { PlayHoleEffect(); });
    tween2 = seq;
}

void UIPKView::PlayHoleEffect() {
    if (spineHole) {
        spineHole->node()->SetActive(true);
        Once(spineHole, "hole");
    }
    // The bar's pulse that used this member took 0.3 s and ended long before, so its slot can be
    // taken over.
    tween = engine::Tweens::DelayedCall(0.3f, [this] { FinishFight(); });
}

// A name the skeleton's data does not hold leaves the present skin on.
void UIPKView::ChangeSkins(const std::string& skinName, engine::Skeleton* skeleton) {
    if (!skeleton) return;
    const auto& data = skeleton->data();
    if (const engine::SkeletonSkin* skin = data ? data->FindSkin(skinName) : nullptr) {
        skeleton->SetSkin(engine::SkeletonSkin{skinName, skin->attachments});
        skeleton->SetSlotsToSetupPose();
    }
}

void UIPKView::ClickSkipBtn() {
    PlaySetSliderEffect(false);
    FinishFight();
}

// Each pointer is emptied after its tween is killed, so calling this with nothing running does no
// harm.
void UIPKView::KillSequences() {
    for (auto* t : {&tween, &tween2, &tween3}) {
        if (*t) (*t)->Kill();
        t->reset();
    }
}

void UIPKView::FinishFight() {
    // The skip button and the hole's timer both lead here. OnClose sets isSkip, so whichever comes
    // second finds the duel closed and returns.
    if (!node()->ActiveInHierarchy() || Control().isSkip) return;
    // Empty when the duel is skipped before the fist lands, as no figure has moved yet. The
    // opponent's skeleton is looked up through its figure, the player's through its holder.
    if (engine::Node* loser = tmpObj.Get()) {
        Loop(SkeletonIn(loser == otherObj ? otherFigure_.Get() : loser), "idle");
        loser->SetActive(true);
        loser->rect().anchoredPosition = {0, 0};
    }
    for (engine::Skeleton* s : {spineFist, spineHole}) {
        if (!s) continue;
        s->ClearTracks();
        Once(s, "null");
        s->node()->SetActive(false);
    }
    if (auto* audio = Framework::AudioManager::Instance()) {
        if (pkMode == PKMode::PVE)
            audio->ChangePVEMusic();
        else
            audio->ChangeMainMusic();
    }
    KillSequences();
    // Last on purpose: the caller's callback runs inside and may open another duel, whose tweens a
    // later KillSequences would stop.
    Control().OnClose();
}

}  // namespace Game
