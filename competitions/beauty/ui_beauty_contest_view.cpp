/*
 * Draws the match window of the beauty contest and passes its button presses to the contest
 * controller, while the popularity numbers themselves come from the controller's model. The view
 * registers itself with the controller, Awake wires buttons, events and bar ranges, and the
 * On...Changed methods then copy model values into figures, bars and texts. Rival slot i, bar i
 * and entry i of the model's lists belong together throughout. Effects are short-lived nodes or
 * lights ended by timers, which hold handles because the window or the node may be gone when they
 * fire. An ad pauses the match, and both its success callback and its failure event must resume
 * it.
 */
#include "competitions/beauty/ui_beauty_contest_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "competitions/beauty/beauty_ai.h"
#include "competitions/beauty/beauty_contest_controller.h"
#include "competitions/beauty/combo_view.h"
#include "competitions/beauty/ui_beauty_stage_model.h"
#include "competitions/beauty/ui_present_view.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/media/skeleton.h"
#include "framework/asset_helpers.h"
#include "framework/event_msg_type.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/fx_manager.h"
#include "framework/my_log.h"
#include "framework/timer.h"
#include "framework/ui/shake.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_time.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_figure.h"

namespace Game {
namespace {

using Framework::SetText;
using Framework::Show;

using Framework::EventMsgType;
using Framework::UIUtils;

// Dereferences the model without a check, so callers need a contest that has started up. Awake
// tests for the controller and its model before its first call.
UIBeautyContestModel& Model() { return *BeautyContestController::Instance().beautyModel; }

// A picture file by its asset path; an image keeps its own colour when the file is missing.
void SetPicture(engine::Image* image, const std::string& path) {
    if (!image) return;
    auto picture = Framework::PictureSprite(path);
    if (!picture) {
        Framework::MyLog::LogError("picture 不存在 path:" + path);
        return;
    }
    image->sprite = *picture;
}

}  // namespace

// Maps the value linearly onto the fill: with a range of 100 to 500, 200 gives 100 / 400 = 0.25. A
// value outside the range, such as 600, fills the bar to 1 while `value` still keeps 600. The span
// is at least 1, so an empty range cannot divide by zero. The range has to be set before the
// value, as the fill is worked out here and now.
void ContestBar::SetValue(int v) {
    value = v;
    if (!fill) return;
    const float span = static_cast<float>(std::max(1, max - min));
    fill->SetFillAmount(std::clamp(static_cast<float>(v - min) / span, 0.0f, 1.0f));
}

// The lists get their full size first because the loops below bind into existing elements by
// index. The paths use the same index, so rivals/rival2 and bars/aiBar2 serve one slot; changing a
// node's name in the window needs the same change here.
void UIBeautyContestView::BindMembers(Framework::UIBinder& b) {
    BeautyAIScripts.assign(kRivalSlots, nullptr);
    AISpineRoots.assign(kRivalSlots, nullptr);
    AISilders.assign(kRivalSlots, {});
    AIPreSliders.assign(kRivalSlots, {});
    AIPops.assign(kRivalSlots, nullptr);
    AIPopPos.assign(kRivalSlots, nullptr);
    for (int i = 0; i < kRivalSlots; ++i) {
        const std::string rival = "rivals/rival" + std::to_string(i);
        const std::string bar = "bars/aiBar" + std::to_string(i);
        b.Bind(BeautyAIScripts[i], rival);
        b.Bind(AISpineRoots[i], rival + "/spineRoot");
        b.Bind(AIPopPos[i], rival + "/popPos");
        b.Bind(AISilders[i].fill, bar + "/fill");
        b.Bind(AIPreSliders[i].fill, bar + "/pre");
        b.Bind(AIPops[i], bar + "/pop");
    }
    b.Bind(playerSpineRoot, "player/spineRoot");
    b.Bind(playerPopPos, "player/popPos");
    b.Bind(mouthRect, "player/mouthRect");
    b.Bind(playerSlider.fill, "bars/playerBar/fill");
    b.Bind(playerPreSlider.fill, "bars/playerBar/pre");
    b.Bind(playerPop, "bars/playerBar/pop");
    b.Bind(BGImage, "BGImage");
    tables.assign(4, nullptr);
    for (int i = 0; i < 4; ++i) b.Bind(tables[i], "stage/table" + std::to_string(i));
    circleLight.assign(2, nullptr);
    for (int i = 0; i < 2; ++i) b.Bind(circleLight[i], "stage/light" + std::to_string(i));
    circleLight2.assign(1, nullptr);
    b.Bind(circleLight2[0], "stage/lightB0");
    b.Bind(uiTime, "timeBar");
    b.Bind(adsBtn, "bottomPanel/adsBtn");
    b.Bind(additionText, "bottomPanel/adsBtn/additionText");
    b.Bind(supportBtn, "bottomPanel/supportBtn");
    b.Bind(presentBtn, "bottomPanel/presentBtn");
    b.Bind(exitBtn, "exitBtn");
    b.Bind(dialogue, "bubble/Text");
    b.Bind(popText, "popText");
    b.Bind(heart, "heart");
    b.Bind(heartRect, "bottomPanel/supportBtn/heartRect");
    b.Bind(glowAds, "glowAds");
    b.Bind(glowGift, "glowGift");
    b.Bind(lightAnim, "lightAnim");
    b.Bind(readyAni, "readyAni");
    b.Bind(HandObj, "HandObj");
    b.Bind(shake, "Panel");
    b.Bind(comboView, "comboPanel");
}

// The controller keeps a handle to this window, not ownership; OnDestroy takes it back.
void UIBeautyContestView::SetViewToControl() {
    BeautyContestController::Instance().beautyView = engine::Handle<UIBeautyContestView>(this);
}

void UIBeautyContestView::Awake() {
    UIBase::Awake();
    // Popularity texts are added directly under the window's own node, among its fixed children.
    // That is why the copies carry the name popTextCopy: OnClosed and PopTextCount tell them apart
    // by it.
    popLayer_ = node();
    if (uiTime) {
        uiTime->progressImage =
            node()->Find("timeBar/fill") ? node()->Find("timeBar/fill")->GetComponent<engine::Image>() : nullptr;
        uiTime->secondsTxt =
            node()->Find("timeBar/Text") ? node()->Find("timeBar/Text")->GetComponent<engine::Text>() : nullptr;
    }
    Show(popText, false);
    Show(heart, false);
    UIUtils::ButtonAddListener(adsBtn, [this] { AdsReward(); });
    UIUtils::ButtonAddListener(supportBtn, [this] { Support(); });
    UIUtils::ButtonAddListener(presentBtn, [this] { ShowUIPresent(); });
    UIUtils::ButtonAddListener(exitBtn, [this] { LeaveBeautyContest(); });
    listeners_.Add(EventMsgType::BeautyContestOver,
                   Framework::CallBack<>(this, &UIBeautyContestView::ResetTimeCountDown));
    listeners_.Add(EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &UIBeautyContestView::OnBeautyContestAdsPlayFailed));
    Show(HandObj, false);
    Show(glowAds, false);
    Show(glowGift, false);
    Show(lightAnim, false);
    // The contest's numbers (none while the contest has not started up).
    if (!BeautyContestController::HasInstance() || !BeautyContestController::Instance().beautyModel) return;
    auto& m = Model();
    SetText(additionText, "+" + std::to_string(m.adsAddition));
    _time = m.GetContestTime(1);
    _timeRemained = static_cast<float>(_time);
    playerSlider.SetRange(m.popularity.Min, m.popularity.Max);
    playerPreSlider.SetRange(m.popularity.Min, m.popularity.Max);
    for (std::size_t i = 0; i < AISilders.size(); ++i) {
        AISilders[i].SetRange(m.popularity.Min, m.popularity.Max);
        AIPreSliders[i].SetRange(m.popularity.Min, m.popularity.Max);
    }
    // Starts the clock at the full time, so the ratio is 1 for any positive length. `_time` must
    // be set before this call because it is the divisor.
    RefreshTimeCountDown(_time);
}

void UIBeautyContestView::OnDestroy() {
    // The listeners were registered with this window's pointer, so they have to go before the
    // object does.
    listeners_.Clear();
    // Stops a pending speech callback from running after the window is destroyed.
    Framework::Timer::Cancel(dialogueTimer);
    UnLoadAll();
    // Only a handle that still points to this window is emptied. If another window has registered
    // itself since, its handle stays in place.
    if (BeautyContestController::HasInstance() && BeautyContestController::Instance().beautyView.Get() == this)
        BeautyContestController::Instance().beautyView = {};
}

void UIBeautyContestView::Refresh() {
    // An unset key reads as 0, so the hand points at the support button until a nonzero value is
    // stored. The key is spelled this way on purpose of lookup: another spelling would read a
    // different entry.
    if (engine::Prefs::GetInt("FristBeauty", 0) == 0 && supportBtn)
        BeautyContestController::Instance().ShowHand(true, supportBtn->node()->rect().WorldPosition());
    SetStageBG();
    HideDialogue();
}

void UIBeautyContestView::SetStageBG() {
    _curStage = BeautyContestController::Instance().CurStage;
    // A stage without a row leaves the background as it is.
    if (const auto* row = UIBeautyStageModel::Row(_curStage)) SetPicture(BGImage, row->BG);
    const auto lights = UIBeautyStageModel::GetCircleLight(_curStage);
    const auto lights2 = UIBeautyStageModel::GetCircleLight2(_curStage);
    // When the stage lists fewer light pictures than there are images, the remaining images keep
    // what they show.
    for (std::size_t i = 0; i < circleLight.size(); ++i)
        if (i < lights.size()) SetPicture(circleLight[i], lights[i]);
    for (std::size_t i = 0; i < circleLight2.size(); ++i)
        if (i < lights2.size()) SetPicture(circleLight2[i], lights2[i]);
    const auto sprites = UIBeautyStageModel::GetTables(_curStage);
    for (std::size_t i = 0; i < tables.size() && i < sprites.size(); ++i)
        if (tables[i])
            if (const engine::Sprite* s = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&sprites[i]))
                UIUtils::ChangeSpriteToImage(tables[i], s);
}

void UIBeautyContestView::OnClosed() {
    UIBase::OnClosed();
    // Removes popularity texts whose timers have not fired yet; those timers check a handle and
    // then do nothing. The loop runs backwards so that removing a child cannot shift the ones
    // still to be visited.
    if (popLayer_)
        for (int i = popLayer_->ChildCount() - 1; i >= 0; --i)
            if (engine::Node* c = popLayer_->Child(i); c && c->name() == "popTextCopy") engine::Node::Destroy(c);
    UnLoadAll();
}

// The stage's pictures and the figures' templates go with the window; the next match loads its own.
void UIBeautyContestView::UnLoadAll() {
    // Gives back the one request held for each figure root. Emptying the map afterwards matters
    // because both OnClosed and OnDestroy come through here, and the second pass must not release
    // a request again.
    for (auto& [root, request] : figureRequests_) engine::AssetManager::Release(request);
    figureRequests_.clear();
    auto clear = [](engine::Image* image) {
        if (image) image->sprite = engine::Sprite{};
    };
    clear(BGImage);
    for (auto* image : circleLight) clear(image);
    for (auto* image : circleLight2) clear(image);
}

// ---- figures and bars ----------------------------------------------------------------------

void UIBeautyContestView::PlaceFigure(engine::Node* root, const Supervisor& s) {
    if (!root) return;
    UIUtils::ClearAllChildren(root);
    engine::AssetRequestPtr request;
    engine::Node* figure = engine::AssetManager::Instantiate(kFigureTemplate, root, &request);
    // One request is held per root. A different request replaces the held one, while the same
    // request simply stays. The old one is released after the new figure has been created, so the
    // hold on a template is not dropped between two figures.
    if (auto& held = figureRequests_[root]; held != request) {
        engine::AssetManager::Release(held);
        held = std::move(request);
    }
    // The beauty in her worn skin, with her own face.
    DressSupervisorFigure(figure, s);
}

void UIBeautyContestView::OnPlayerDataChanged() { PlaceFigure(playerSpineRoot, Model().player); }

void UIBeautyContestView::SetRivalFigure(int index, const Supervisor& rival) {
    if (index >= 0 && index < static_cast<int>(AISpineRoots.size())) PlaceFigure(AISpineRoots[index], rival);
}

void UIBeautyContestView::GetSpineRelated(int index) {
    if (index >= 0 && index < static_cast<int>(BeautyAIScripts.size()) && BeautyAIScripts[index])
        BeautyAIScripts[index]->GetSkeleton();
}

void UIBeautyContestView::OnAIDataChanged() {
    auto& m = Model();
    for (std::size_t i = 0; i < BeautyAIScripts.size(); ++i) {
        const bool present = i < m.AIBeautyList.size();
        // A slot without a rival shows no one.
        if (BeautyAIScripts[i]) Show(BeautyAIScripts[i]->node(), present);
        // Hides the parent of the fill, which is the whole bar node, so the preview fill and the
        // number disappear with it.
        if (AISilders[i].fill) Show(AISilders[i].fill->node()->parent(), present);
        if (!present) continue;
        // Awake sets no ranges when there is no model yet, so the range is set again before the
        // value that is measured against it.
        AISilders[i].SetRange(m.popularity.Min, m.popularity.Max);
        // The number comes from the slot's own script, not from the model's rival list. The script
        // must therefore have its rival before this call, or the bar shows 0.
        const int pop =
            BeautyAIScripts[i] && BeautyAIScripts[i]->aiBeauty ? BeautyAIScripts[i]->aiBeauty->popularity : 0;
        AISilders[i].SetValue(pop);
        SetText(AIPops[i], std::to_string(pop));
    }
}

void UIBeautyContestView::OnPlayerPreSliderChanged() { playerPreSlider.SetValue(Model().preSlider); }

void UIBeautyContestView::OnPlayerSliderChanged() {
    playerSlider.SetValue(Model().slider);
    SetText(playerPop, std::to_string(Model().slider));
}

void UIBeautyContestView::OnAISliderChanged() {
    auto& m = Model();
    // Stops at the shorter list: slots beyond the model's values keep their last bar and number.
    for (std::size_t i = 0; i < AISilders.size() && i < m.AISliders.size(); ++i) {
        AISilders[i].SetValue(m.AISliders[i]);
        SetText(AIPops[i], std::to_string(m.AISliders[i]));
    }
}

void UIBeautyContestView::OnAIPreSliderChanged() {
    auto& m = Model();
    for (std::size_t i = 0; i < AIPreSliders.size() && i < m.AIPreSliders.size(); ++i)
        AIPreSliders[i].SetValue(m.AIPreSliders[i]);
}

// With a full time of 60, an update of 15 gives a ratio of 0.25. The warning starts strictly below
// the limit: for a limit of 10 it is off at 10 and on at 9. The stored remaining time also decides
// whether ShowGiftEffect still runs.
void UIBeautyContestView::RefreshTimeCountDown(int updateTime) {
    _timeRemained = static_cast<float>(updateTime);
    _timeRemainedRatio = _time > 0 ? static_cast<float>(updateTime) / static_cast<float>(_time) : 0.0f;
    lastTimeWarn = updateTime < Model().leftTimeLimit;
    if (uiTime) uiTime->RefreshTime(_timeRemainedRatio, updateTime, lastTimeWarn);
}

void UIBeautyContestView::SetReadyAniActive(bool state) { Show(readyAni, state); }

void UIBeautyContestView::RefrehAdsBtn(bool state) {
    if (adsBtn) adsBtn->SetInteractable(state);
}

// ---- speech and effects --------------------------------------------------------------------

void UIBeautyContestView::ShowDialogue(const std::string& content, std::function<void()> callBack) {
    textDuration = engine::Random::Range(keepTime.x, keepTime.y);
    // The earlier line's timer is cancelled first; otherwise its callback would fire in the middle
    // of the new line.
    Framework::Timer::Cancel(dialogueTimer);
    // Nothing here hides the bubble when the time is up. Whatever should follow the line, hiding
    // included, is up to the callback.
    dialogueTimer = Framework::Timer::Register(textDuration, std::move(callBack));
    SetText(dialogue, content);
    if (dialogue) Show(dialogue->node()->parent(), true);
}

// Drops the pending callback but leaves the bubble visible, whereas HideDialogue hides the bubble
// but leaves the timer running. Ending a line early takes both.
void UIBeautyContestView::InterruptDialogue() {
    Framework::Timer::Cancel(dialogueTimer);
    dialogueTimer.reset();
}

void UIBeautyContestView::HideDialogue() {
    if (dialogue) Show(dialogue->node()->parent(), false);
}

void UIBeautyContestView::Transient(engine::Node* source, engine::Node* parent, engine::Vec2 world, float seconds) {
    if (!source || !parent) return;
    engine::Node* copy = engine::Node::Instantiate(*source, parent);
    copy->rect().SetWorldPosition(world);
    // The copy is switched on explicitly because a template such as the heart is kept hidden.
    copy->SetActive(true);
    // The copy can be destroyed together with its parent before the time is up, so the timer
    // checks a handle, not a raw pointer.
    engine::Handle<engine::Node> held(copy);
    Framework::Timer::Register(seconds, [held] {
        if (auto* n = held.Get()) engine::Node::Destroy(n);
    });
}

// The index matters for rivals only, and one out of range shows nothing.
void UIBeautyContestView::PopTextAni(int popContent, bool isPlayer, int index) {
    engine::Node* anchor =
        isPlayer ? playerPopPos : (index >= 0 && index < static_cast<int>(AIPopPos.size()) ? AIPopPos[index] : nullptr);
    if (!popText || !anchor) return;
    engine::Node* copy = engine::Node::Instantiate(*popText, popLayer_);
    copy->SetName("popTextCopy");
    copy->rect().SetWorldPosition(anchor->rect().WorldPosition());
    copy->SetActive(true);
    if (auto* t = copy->GetComponent<engine::Text>()) {
        // The sign comes from the side, not from the number, so callers pass a plain amount: 25
        // becomes "+25" in green for the player and "-25" in red for a rival. Passing -25 for a
        // rival would show "--25".
        t->text = (isPlayer ? "+" : "-") + std::to_string(popContent);
        t->color = isPlayer ? engine::Color{0, 255, 0, 255} : engine::Color{255, 0, 0, 255};
    }
    // In an inactive window the copy gets no timer and stays until OnClosed removes it.
    if (!node()->ActiveInHierarchy()) return;
    engine::Handle<engine::Node> held(copy);
    Framework::Timer::Register(kPopTextTime, [held] {
        if (auto* n = held.Get()) engine::Node::Destroy(n);
    });
}

// Leaves out copies already marked for destruction, since they can still be listed as children for
// a while.
int UIBeautyContestView::PopTextCount() const {
    int n = 0;
    if (popLayer_)
        for (int i = 0; i < popLayer_->ChildCount(); ++i)
            if (popLayer_->Child(i)->name() == "popTextCopy" && !popLayer_->Child(i)->IsDestroyPending()) ++n;
    return n;
}

void UIBeautyContestView::Glow(engine::Node* glow) {
    // A glow that is already lit is left alone, so a second call neither restarts nor prolongs it.
    if (!glow || glow->ActiveSelf()) return;
    glow->SetActive(true);
    if (!node()->ActiveInHierarchy()) return;
    engine::Handle<engine::Node> held(glow);
    Framework::Timer::Register(kSpotlightTime, [held] {
        if (auto* n = held.Get()) n->SetActive(false);
    });
}

void UIBeautyContestView::SetLight() {
    Show(lightAnim, true);
    if (!node()->ActiveInHierarchy()) return;
    engine::Handle<UIBeautyContestView> self(this);
    Framework::Timer::Register(kSpotlightTime, [self] {
        if (auto* v = self.Get()) Show(v->lightAnim, false);
    });
}

void UIBeautyContestView::ChangeSpineAnimation() {
    engine::Skeleton* skg = playerSpineRoot ? playerSpineRoot->GetComponentInChildren<engine::Skeleton>() : nullptr;
    if (!skg) return;
    auto kiss = skg->SetAnimation(0, "kiss", false);
    if (!kiss) return;
    engine::Handle<UIBeautyContestView> self(this);
    // The kiss plays once. At its end the mouth effect starts from the mouth's position and track
    // 0 returns to the looping idle, even when there is no effect manager.
    kiss->Complete = [self, skg](engine::TrackEntry&) {
        auto* v = self.Get();
        if (!v) return;
        if (auto* fx = engine::SceneManager::FindComponent<Framework::FXManager>(); fx && v->mouthRect)
            fx->DoFlyMouth(v->mouthRect->rect().WorldPosition());
        skg->SetAnimation(0, "idle", true);
    };
}

void UIBeautyContestView::ShowAdsGlow() {
    Glow(glowAds);
    SetLight();
    ChangeSpineAnimation();
}

void UIBeautyContestView::ShowGiftGlow() {
    Glow(glowGift);
    SetLight();
    ChangeSpineAnimation();
}

void UIBeautyContestView::ShowGiftEffect(const TolvaneConfig::RewardItem& reward) {
    auto* fx = engine::SceneManager::FindComponent<Framework::FXManager>();
    // The glow is timed to the gift's landing, so the effect manager's own flight time is
    // preferred and the constant is used when there is none or it is not positive.
    const float flight = fx && fx->giftTime > 0 ? fx->giftTime : kGiftFlightTime;
    // The effect is skipped when the match could end before flight and glow are over. The sum is
    // rounded up because the time left is set in whole seconds: for a sum of 2.3, 3 seconds left
    // are refused and 4 are enough.
    if (!(_timeRemained > std::ceil(kSpotlightTime + flight))) return;
    ++giftEffects;
    if (fx && presentBtn) fx->DoFlyGift(presentBtn->node()->rect().WorldPosition(), reward);
    engine::Handle<UIBeautyContestView> self(this);
    // Runs without an effect manager too, so the glow, the light and the kiss do not depend on the
    // flying gift.
    Framework::Timer::Register(flight, [self] {
        if (auto* v = self.Get()) v->ShowGiftGlow();
    });
}

void UIBeautyContestView::ShowRewardEffect(const std::vector<TolvaneConfig::RewardItem>& rewards) {
    if (auto* fx = engine::SceneManager::FindComponent<Framework::FXManager>())
        fx->ShowRewardEffect(rewards, node()->parent() ? node()->parent()->rect().WorldPosition() : engine::Vec2{});
}

void UIBeautyContestView::ShowShake() {
    if (shake) shake->attack = true;
}

// ---- buttons -------------------------------------------------------------------------------

void UIBeautyContestView::Support() {
    // Both nodes are tested here because the heart's target position is read before Transient can
    // check its arguments.
    if (heart && heartRect) Transient(heart, node(), heartRect->rect().WorldPosition(), 0.6f);
    BeautyContestController::Instance().Support(false, nullptr);
}

void UIBeautyContestView::AdsReward() {
    if (adsBtn) adsBtn->PauseClick();
    // The match stands still from before the ad is requested until either the callback below or
    // OnBeautyContestAdsPlayFailed resumes it.
    BeautyContestController::Instance().SetGamePause(true);
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 1);
    // The callback captures nothing and goes through the controller, so it does not need this
    // window to exist when the ad ends. The reward is given while the match is still paused, and
    // the pause is lifted last.
    AdsSystem::Entry().ShowAds(AdsType::BeautyContestIncreasePopularity, [] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 2);
        BeautyContestController::Instance().AdsReward(false, nullptr);
        BeautyContestController::Instance().SetGamePause(false);
    });
}

void UIBeautyContestView::OnBeautyContestAdsPlayFailed(AdsType type) {
    // The event reports failures of other ad types as well; without this test one of those would
    // resume the match and free the button.
    if (type != AdsType::BeautyContestIncreasePopularity) return;
    // Undoes the PauseClick from AdsReward so that the player can try again.
    if (adsBtn) adsBtn->AllowClick();
    BeautyContestController::Instance().SetGamePause(false);
}

void UIBeautyContestView::ShowUIPresent() { Framework::UIManager::Instance().ShowUIForms<UIPresentView>(); }

void UIBeautyContestView::LeaveBeautyContest() { BeautyContestController::Instance().LeaveBeautyContest(); }

}  // namespace Game
