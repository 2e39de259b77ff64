/*
 * Shows a running live and turns what the live model and the player do into text, motion and
 * sound. Refresh fills the window from the controller's model, which must exist by then;
 * afterwards calls bring in comments, banners, spoken lines, time and bonuses one by one. Moving
 * parts are tweens, timers and pooled nodes that can outlast the event that started them, so they
 * hold handles and a new start first stops the old one on the same target. OnClosed stops what
 * still runs and empties the window for the next live, while OnDestroy gives up the listeners and
 * pools made in Awake.
 */
#include "commerce/live/ui_live.h"

#include <algorithm>
#include <cmath>

#include "commerce/ecom/ecom_controller.h"
#include "commerce/live/live_controller.h"
#include "commerce/live/live_layout.h"
#include "config/config_tool.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/object_pool.h"
#include "engine/ui/skeleton_graphic.h"
#include "framework/asset_helpers.h"
#include "framework/const_define.h"
#include "framework/float_tools.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/audio_manager.h"
#include "framework/my_log.h"
#include "framework/random_util.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/text_format.h"
#include "supervisors/supervisor.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_figure.h"
#include "supervisors/ui/skin_controller.h"
#include "supervisors/ui/ui_skin_view.h"

namespace Game {

namespace {

// Goes from the last child to the first, so that removing one does not shift the indexes still to
// be visited.
void ClearChildren(engine::Node* parent) {
    if (!parent) return;
    for (int i = parent->ChildCount() - 1; i >= 0; --i) engine::Node::DestroyImmediate(parent->Child(i));
}

void EnablePageCanvas(bool on) {
    if (auto* root = engine::SceneManager::FindComponent<Framework::UIRoot>()) root->EnablePageCanvas(on);
}

std::string Percent(float value) { return Framework::FloatTools::StandardizedPercentValue(value); }

// A comment of two text lines is 2 * 28 + 2 * 10 = 76 high, and the comment after it starts 76 + 6
// = 82 further down.
constexpr float kLineHeight = 28;   // one text line of a comment
constexpr float kLinePadding = 10;  // above and below a comment's text
constexpr float kLineGap = 6;       // between two comments

// Counts the number a text shows from `from` to `to`, each step written by `format`.
std::shared_ptr<engine::Tween> CountText(engine::Text* text, float from, float to, float seconds,
                                         std::function<std::string(float)> format) {
    // Ends a count already running on this text; otherwise two tweens would write to it in turn
    // and the number would flicker.
    engine::Tweens::Kill(text);
    // The tween may outlive the text, so each step goes through a handle and writes nothing once
    // the text is gone.
    engine::Handle<engine::Text> target(text);
    auto shown = std::make_shared<float>(from);
    // The start value shows at once, before the tween takes its first step.
    text->text = format(from);
    auto tween = engine::Tweens::Float([shown] { return *shown; },
                                       [shown, target, format](float v) {
                                           *shown = v;
                                           if (auto* t = target.Get()) t->text = format(v);
                                       },
                                       to, seconds);
    // Makes the text the key under which the next count, or OnClosed, finds this tween and kills
    // it.
    tween->SetTarget(text);
    return tween;
}

}  // namespace

void UILive::BindMembers(Framework::UIBinder& b) {
    b.Bind(BGImage_1, "BGImage_1");
    b.Bind(BGImage_2, "BGImage_2");
    b.Bind(BGImage_3, "BGImage_3");
    b.Bind(TVImage, "TVImage");
    // The same node is bound twice: here as the node that gets dressed, and below as the skeleton
    // that plays the animations.
    b.Bind(spineRoot, "anchorImg");
    b.Bind(skeletonGraphic, "anchorImg");
    b.Bind(kissHeart, "anchorImg/kissHeart");
    b.Bind(anchorName, "anchorName");
    b.Bind(dialogueTxt, "dialogue/dialogueTxt");
    b.Bind(dialogueAni, "dialogue");
    b.Bind(timeTxt, "time/timeTxt");
    b.Bind(timeFill, "time/timeFill");
    b.Bind(peopleNumTxt, "peopleNumTxt");
    b.Bind(riskValueTxt, "risk/riskValueTxt");
    b.Bind(curRiskAnimation, "risk");
    b.Bind(endPosRect, "risk/endPosRect");
    b.Bind(reduceRiskTxt, "props/reduceRiskTxt");
    // This is the template the pool copies; the similar path under "props" above only marks where
    // a flight starts.
    b.Bind(riskTxtObj, "ReduceRiskTxt");
    b.Bind(scrollRect, "commentView");
    b.Bind(contentNode, "commentView/comments");
    b.Bind(barrageObj, "barrageObj");
    b.Bind(propsNode, "props");
    b.Bind(spineParent, "spineParent");
    b.Bind(Hand, "props/Hand");
    b.Bind(carouselNode, "carousel");
    b.Bind(specialtyObj, "specialtyObj");
    b.Bind(adsBtn, "adsBtn");
}

void UILive::SetViewToControl() { LiveController::Instance().uiLive = engine::Handle<UILive>(this); }

// Runs the one-time setup. The templates are hidden first, then handed to the pools, and the prop
// buttons are gathered in child order, because LoadLiveProps later pairs them with the item
// definitions by index.
void UILive::Awake() {
    UIBase::Awake();
    if (barrageObj) barrageObj->SetActive(false);
    if (specialtyObj) specialtyObj->SetActive(false);
    if (riskTxtObj) riskTxtObj->SetActive(false);
    if (kissHeart) kissHeart->SetActive(false);
    if (Hand) Hand->SetActive(false);
    engine::Pools::Create(kBarragePool, barrageObj, node());
    engine::Pools::Create(kRiskTxtPool, riskTxtObj, node());
    // Binding also records the banner's present x as its resting place and makes it transparent,
    // so it must still stand where the layout put it.
    if (auto* enter = node()->Find("enter")) uiLiveEnter.Bind(enter);
    // Every child of the props row but the hand and the flight's start is a prop button.
    if (propsNode)
        for (int i = 0; i < propsNode->ChildCount(); ++i) {
            engine::Node* child = propsNode->Child(i);
            if (!child->GetComponent<Framework::MyButton>()) continue;
            // Each entry is held by pointer, so its address stays the same when the list grows.
            livePropsList.push_back(std::make_unique<UILiveProps>());
            livePropsList.back()->Bind(child);
        }
    livePropItemList = TolvaneConfig::ConfigTool::Instance().GetItemDefinesByType(TolvaneConfig::ItemType::LiveProp);
    // Without a model at this point exitTime keeps its default of 2 seconds.
    if (LiveController::HasInstance() && LiveController::Instance().liveModel)
        exitTime = LiveController::Instance().liveModel->LiveLinesWaitTime;
    Framework::UIUtils::ButtonAddListener(adsBtn, [this] { OnAdsBtnClicked(); });
    listeners_.Add(Framework::EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &UILive::OnAdsPlayFailed));
    listeners_.Add(Framework::EventMsgType::SpvsrSkinChanged, Framework::CallBack<int>([this](int id) {
                       // The anchor's new skin shows in its picture.
                       if (LiveController::Instance().liveModel &&
                           id == LiveController::Instance().liveModel->supervisorId && skeletonGraphic)
                           ShowAnchor();
                   }));
}

void UILive::OnDestroy() {
    listeners_.Clear();
    Framework::Timer::Cancel(carouselTimer_);
    uiLiveEnter.KillDoTweeen();
    exitJob_.Stop();
    for (auto& props : livePropsList) props->CloseUI();
    // Pools are found by name, so one is removed only if its template lies under this window; a
    // pool of the same name built on another node stays.
    for (const char* pool : {kBarragePool, kRiskTxtPool})
        if (auto* p = engine::Pools::Get(pool); p && p->Prefab() && p->Prefab()->IsChildOf(node()))
            engine::Pools::Remove(pool);
    // Clears the controller's handle only while it still points here, so a window that registered
    // later is not cut off.
    if (LiveController::HasInstance() && LiveController::Instance().uiLive.Get() == this)
        LiveController::Instance().uiLive = {};
}

void UILive::Refresh() {
    auto& model = *LiveController::Instance().liveModel;
    EnablePageCanvas(false);  // the pages hide behind the live
    SetBackgrounds(true);
    // Starts with a full bar and the whole time of the live, in the normal colour.
    RefreshTime(1.f, model.liveTime, false);
    if (!model.superList.empty()) RefreshDialogueTxt(*model.superList.front());
    ShowAnchor();
    LoadLiveProps();
    if (riskValueTxt) riskValueTxt->text = model.GetCurrentRisk();
    if (peopleNumTxt)
        peopleNumTxt->text =
            FormatText(Framework::Localization::Get("LivePeopleNum"), {std::to_string(model.curValue)});
    RefreshLiveSpecialtyList();
    // Track 0 is the one PlayKiss takes over for a moment; it queues this same idle loop again
    // behind the kiss.
    if (skeletonGraphic) {
        skeletonGraphic->Initialize();
        skeletonGraphic->SetAnimation(0, "idle", true);
    }
    if (kissHeart) kissHeart->SetActive(false);
    // The video of the previous live may have left the button hidden, so each live brings it back.
    if (adsBtn) {
        adsBtn->node()->SetActive(true);
        adsBtn->AllowClick();
    }
    ShowHand();
}

void UILive::OnExit() {
    EnablePageCanvas(true);
    UIBase::OnExit();
    engine::Prefs::SetInt("Hand", 0);
}

void UILive::OnClosing() {
    // A voice line of the anchor stops with the live.
    if (auto* audio = Framework::AudioManager::Instance(); audio && audio->AudioClipSource)
        audio->AudioClipSource->Stop();
    UIBase::OnClosing();
}

// Leaves nothing running into the next live. Tweens and the pending bubble exit are stopped here
// because the window itself may be opened again, with the same texts and pooled nodes.
void UILive::OnClosed() {
    uiLiveEnter.KillDoTweeen();
    exitJob_.Stop();
    if (auto* pool = engine::Pools::Get(kBarragePool)) pool->DespawnAll();
    // Flights are stopped before their texts return to the pool; a tween left alive would go on
    // moving a text that has been handed out again.
    for (auto& h : flying_)
        if (engine::Node* n = h.Get()) engine::Tweens::Kill(n);
    flying_.clear();
    if (auto* pool = engine::Pools::Get(kRiskTxtPool)) pool->DespawnAll();
    for (const engine::Object* target :
         {static_cast<const engine::Object*>(riskValueTxt), static_cast<const engine::Object*>(peopleNumTxt),
          static_cast<const engine::Object*>(dialogueTxt), static_cast<const engine::Object*>(scrollRect)})
        if (target) engine::Tweens::Kill(target);
    ClearChildren(carouselNode);
    Framework::Timer::Cancel(carouselTimer_);
    carouselTimer_.reset();
    // The next live's first count of the rate starts from zero, not from where this one ended.
    curValue = 0;
    for (auto& props : livePropsList) props->CloseUI();
    UIBase::OnClosed();
    SetBackgrounds(false);
}

// Loads the pictures when the live opens and drops them when it closes, so the window holds no
// background sprites in between.
void UILive::SetBackgrounds(bool shown) {
    using Framework::ConstDefine;
    const std::pair<engine::Image*, std::string_view> layers[] = {{BGImage_1, ConstDefine::UILiveBg_1},
                                                                  {BGImage_2, ConstDefine::UILiveBg_2},
                                                                  {BGImage_3, ConstDefine::UILiveBg_3},
                                                                  {TVImage, ConstDefine::UILiveTV}};
    for (const auto& [image, path] : layers) {
        if (!image) continue;
        // Cleared even when a new picture follows, so that a failed load cannot leave the old one
        // on screen.
        image->sprite = {};
        if (!shown) continue;
        // A build without the picture keeps the layer's own colour.
        if (auto sprite = Framework::PictureSprite(path)) image->sprite = *sprite;
    }
}

void UILive::ShowAnchor() {
    auto* s = LiveController::Instance().GetSupervisor();
    if (anchorName) anchorName->text = s ? s->Name : "";
    if (!spineRoot) return;
    auto* figure = spineRoot->GetComponent<engine::SkeletonGraphic>();
    // With no supervisor the figure is switched off and the name left blank. This comes before the
    // return below so that an anchor shown earlier does not stay.
    if (figure) figure->SetEnabled(s != nullptr);
    if (!s || !SupervisorController::HasInstance()) return;
    // The anchor as dressed: the worn skin's clothes and the anchor's own face.
    DressSupervisorFigure(spineRoot, *s);
}

void UILive::LoadLiveProps() {
    // Buttons and definitions are matched by position, so unequal counts make every pair doubtful.
    // With 4 buttons and 5 definitions none is assigned, rather than the first 4.
    if (livePropsList.size() != livePropItemList.size()) {
        Framework::MyLog::LogError(kPropsError);
        for (auto& props : livePropsList) props->itemDefine = nullptr;  // a tap then does nothing
        return;
    }
    for (std::size_t i = 0; i < livePropsList.size(); ++i) livePropsList[i]->SetDefine(*livePropItemList[i]);
}

void UILive::ShowHand() {
    // Only the presence of the key counts: once it is stored, the hand stays hidden whatever its
    // value.
    if (Hand) Hand->SetActive(!engine::Prefs::HasKey("LiveHand"));
}

// `fillValue` is the share of the bar, held within 0 to 1, and a time below zero shows as 0.
// `change` picks the red text; a later call with false turns it white again.
void UILive::RefreshTime(float fillValue, int time, bool change) {
    if (timeFill) timeFill->SetFillAmount(std::clamp(fillValue, 0.f, 1.f));
    if (timeTxt) {
        timeTxt->text = std::to_string(std::max(0, time));
        timeTxt->color = change ? engine::Color{255, 80, 80, 255} : engine::Color{255, 255, 255, 255};
    }
}

// Gives an empty line for the caller to fill, or null when the list or the pool is missing. The
// caller has to set the text first and then call LayoutComments, since the height is worked out
// from the text.
engine::Node* UILive::AddComment() {
    auto* pool = engine::Pools::Get(kBarragePool);
    if (!contentNode || !pool) return nullptr;
    engine::Node* line = pool->Spawn(contentNode);
    if (!line) return nullptr;
    // Child order is display order, and a reused line could otherwise keep an earlier place among
    // the others.
    line->SetAsLastSibling();
    line->rect().anchoredPosition = {0, 0};
    return line;
}

void UILive::LayoutComments() {
    if (!contentNode) return;
    // Lines stack down from the top of the list; the list is as tall as its lines.
    float y = 0;
    for (int i = 0; i < contentNode->ChildCount(); ++i) {
        engine::Node* line = contentNode->Child(i);
        // Inactive children take up no room; CommentCount leaves them out in the same way.
        if (!line->ActiveSelf()) continue;
        UILiveBarrage barrage;
        barrage.Bind(line);
        // The height follows the line breaks written into the text, not any wrapping by the text
        // box. Text that wraps without a break would therefore need more room than it gets here.
        const float height = barrage.LineCount() * kLineHeight + 2 * kLinePadding;
        auto& r = line->rect();
        // Anchor and pivot both sit at the top centre, so y is measured downwards from the top
        // edge of the list and has to be negative.
        r.anchorMin = r.anchorMax = {0.5f, 1};
        r.pivot = {0.5f, 1};
        r.sizeDelta.y = height;
        r.anchoredPosition = {0, -y};
        if (auto* text = barrage.text) text->node()->rect().sizeDelta.y = height - kLinePadding;
        y += height + kLineGap;
    }
    // Takes off the gap added after the last line. With no lines y is 0, and the max turns the
    // resulting -6 into 0.
    contentNode->rect().sizeDelta.y = std::max(0.f, y - kLineGap);
    if (!scrollRect) return;
    // The newest line comes into view: from the next frame the list scrolls to its bottom.
    engine::Tweens::Kill(scrollRect);
    engine::Handle<engine::ScrollRect> scroll(scrollRect);
    // The start is read from the current position, so a scroll cut short by a new comment carries
    // on from where it was.
    engine::Tweens::Float([scroll] { return scroll.Get() ? scroll->normalizedPosition().y : 0.f; },
                          [scroll](float v) {
                              if (auto* s = scroll.Get()) s->SetNormalizedPosition({s->normalizedPosition().x, v});
                          },
                          0.f, kScrollSeconds)
        ->SetTarget(scrollRect);
}

void UILive::SendBarrage(const std::string& usrName, const std::string& contentTxt, const std::string& usrNameColor) {
    engine::Node* line = AddComment();
    if (!line) return;
    UILiveBarrage barrage;
    barrage.Bind(line);
    barrage.SendNormalTextView(usrName, contentTxt, usrNameColor, "");
    LayoutComments();
}

void UILive::SendGift(const std::string& giftName) {
    engine::Node* line = AddComment();
    if (!line) return;
    UILiveBarrage barrage;
    barrage.Bind(line);
    barrage.SendGift(giftName);
    LayoutComments();
}

void UILive::EnterLive(const std::string& usrName) {
    uiLiveEnter.EnterLive(FormatText(Framework::Localization::Get("EnterLiveRoom"), {usrName}));
}

// Plays the voice, opens the bubble and types the text. The text is copied because typing and the
// wait after it go on once this call has returned, when `line` may no longer exist.
void UILive::RefreshDialogueTxt(const TolvaneConfig::LinesDefine& line) {
    if (!line.audioName.empty()) Framework::UIHooks::PlayShortSound(line.audioName);
    if (dialogueAni) dialogueAni->Play("LiveDialogue");
    if (auto* bubble = dialogueAni ? dialogueAni->node()->GetComponent<engine::CanvasGroup>() : nullptr) {
        // The previous line may still be fading its bubble out; unless that fade is ended and the
        // alpha restored, the new line would be typed into a vanishing bubble.
        engine::Tweens::Kill(bubble);
        bubble->alpha = 1;
    }
    // Drops the exit the previous line had scheduled, which would otherwise close the bubble in
    // the middle of this line.
    exitJob_.Stop();
    if (!dialogueTxt) return;
    engine::Tweens::Kill(dialogueTxt);
    dialogueTxt->text.clear();
    // The line is typed out, stays `exitTime` seconds, then the bubble leaves.
    const std::string text = line.LineEntry;
    engine::Handle<engine::Text> target(dialogueTxt);
    auto typed = std::make_shared<float>(0.f);
    engine::Tweens::Float([typed] { return *typed; },
                          [typed, target, text](float v) {
                              *typed = v;
                              // The tween runs over the number of characters, and dialogueSpeed is
                              // its length in seconds, not a rate. With linear easing a text of 24
                              // characters shows 12 after 0.6 of the 1.2 seconds, and a longer
                              // text is typed faster.
                              if (auto* t = target.Get()) t->text = TypedPrefix(text, static_cast<int>(v));
                          },
                          static_cast<float>(CharacterCount(text)), dialogueSpeed)
        ->SetEase(dialogueEase)
        .SetTarget(dialogueTxt)
        .OnComplete([this, target, text] {
            if (auto* t = target.Get()) t->text = text;
            // The wait is kept in exitJob_ so that the next line, or closing the window, can stop
            // it.
            exitJob_ = OnPlayAnimationEnd(exitTime, [this] {
                if (!dialogueAni) return;
                dialogueAni->Play("LiveDialogue_Exit");
                // The clip carries no curves: the bubble fades over its length.
                if (auto* bubble = dialogueAni->node()->GetComponent<engine::CanvasGroup>())
                    engine::Tweens::Fade(bubble, 0, std::max(0.01f, dialogueAni->GetCurrentAnimatorStateInfo().length));
            });
        });
}

// Both values come from the caller; the field curValue belongs to the rate and plays no part here.
// Steps are rounded to whole viewers, so 101.5 shows as 102.
void UILive::RefreshPeopleNumber(int cur, int targetValue) {
    if (!peopleNumTxt) return;
    CountText(peopleNumTxt, static_cast<float>(cur), static_cast<float>(targetValue), kNumberSeconds, [](float v) {
        return FormatText(Framework::Localization::Get("LivePeopleNum"),
                          {std::to_string(static_cast<int>(std::lround(v)))});
    });
}

// Shows a bonus that flies to the rate. It leaves the model alone: `value` is only the text in
// flight, and RefreshRisk reads the resulting rate from the model on landing.
void UILive::FlyReduceRiskValue(float value) {
    auto* pool = engine::Pools::Get(kRiskTxtPool);
    engine::Node* fly = pool ? pool->Spawn(node()) : nullptr;
    if (!fly) {
        // With no text to fly, the rate is brought up to date at once instead of being skipped.
        RefreshRisk();
        return;
    }
    if (reduceRiskTxt) fly->rect().SetWorldPosition(reduceRiskTxt->rect().WorldPosition());
    if (auto* text = fly->GetComponentInChildren<engine::Text>()) text->text = "+ " + Percent(value);
    // Listed so that OnClosed can stop flights that have not landed.
    flying_.emplace_back(fly);
    engine::Handle<engine::Node> handle(fly);
    // Without an end point the text stays in place for the time of the flight, and the rate still
    // updates afterwards.
    const engine::Vec2 end = endPosRect ? endPosRect->rect().WorldPosition() : fly->rect().WorldPosition();
    engine::Tweens::Move(fly, end, kFlySeconds)->OnComplete([this, handle] {
        if (engine::Node* n = handle.Get())
            if (auto* p = engine::Pools::Get(kRiskTxtPool)) p->Despawn(n);
        // Removes this flight, and with it any entry whose node no longer exists.
        std::erase_if(flying_, [&](const engine::Handle<engine::Node>& h) { return h == handle || !h.Get(); });
        RefreshRisk();
    });
}

void UILive::RefreshRisk() {
    if (curRiskAnimation) curRiskAnimation->Play("RiskUp");
    if (!riskValueTxt) return;
    const float rate = LiveController::Instance().liveModel->CurRiskValue;
    CountText(riskValueTxt, curValue, rate, kNumberSeconds, Percent)->OnComplete([this, rate] {
        curValue = rate;
        // Writes the exact final value, whatever the last step of the tween showed.
        if (riskValueTxt) riskValueTxt->text = Percent(rate);
        PlayKiss();
    });
}

void UILive::PlayKiss() {
    if (!skeletonGraphic || !skeletonGraphic->data()) return;
    // Plays once on the idle track; the heart is shown only after the animation has really
    // started, since its end is what hides the heart again.
    auto kiss = skeletonGraphic->SetAnimation(0, "kiss", false);
    if (!kiss) return;
    if (kissHeart) kissHeart->SetActive(true);
    engine::Handle<engine::Node> heart(kissHeart);
    kiss->End = [heart](engine::TrackEntry&) {
        if (engine::Node* h = heart.Get()) h->SetActive(false);
    };
    // Queued behind the kiss, so the figure goes back to its loop without a timer.
    skeletonGraphic->AddAnimation(0, "idle", true);
}

// Builds one cell for each kind in stock, with only the first one visible. The index is reset
// together with the cells, which keeps it valid for StepCarousel.
void UILive::RefreshLiveSpecialtyList() {
    ClearChildren(carouselNode);
    carouselIndex_ = 0;
    auto* stock = LiveController::StockRecord();
    if (!stock || !carouselNode || !specialtyObj) return;
    auto& model = *LiveController::Instance().liveModel;
    // One caption a kind; a short caption list is drawn again from the start, never read past.
    const auto captions = Framework::RandomUtil::GetListItems(model.LiveSpecLines, static_cast<int>(stock->size()));
    std::size_t i = 0;
    for (auto& [id, item] : *stock) {
        engine::Node* cell = engine::Node::Instantiate(*specialtyObj, carouselNode);
        cell->rect().anchoredPosition = {0, 0};
        cell->SetActive(i == 0);
        if (auto* icon = cell->Find("icon") ? cell->Find("icon")->GetComponent<engine::Image>() : nullptr)
            if (const engine::Sprite* sprite = Framework::AtlasMgr::Instance().GetSpriteByItemID(id))
                Framework::UIUtils::ChangeSpriteToImage(icon, sprite);
        // The name is loaded on first need, and has to be there before the caption below is
        // formatted with it.
        if (item.Name.empty()) item.LoadInfo();
        // Captions repeat when there are fewer than goods: with 3 captions, the fourth and fifth
        // goods take the first and second again. With none, the plain name is shown.
        if (auto* des = cell->Find("des") ? cell->Find("des")->GetComponent<engine::Text>() : nullptr)
            des->text =
                captions.empty() ? item.Name : FormatText(captions[i % captions.size()]->LineEntry, {item.Name});
        if (auto* num = cell->Find("num") ? cell->Find("num")->GetComponent<engine::Text>() : nullptr)
            num->text = "x" + std::to_string(item.Num);
        ++i;
    }
    // A timer from an earlier fill would step the new cells too, and the carousel would skip
    // ahead.
    Framework::Timer::Cancel(carouselTimer_);
    carouselTimer_ =
        timers_.Add(Framework::Timer::RegisterInterval(1e9f, nullptr, kCarouselSeconds, [this] { StepCarousel(); }));
}

void UILive::StepCarousel() {
    // Also keeps the remainder below from dividing by zero when there are no cells.
    if (!carouselNode || carouselNode->ChildCount() == 0) return;
    carouselNode->Child(carouselIndex_)->SetActive(false);
    // Wraps after the last cell: three cells go 0, 1, 2, 0. A single cell is hidden and shown
    // again within the same call, so it stays visible.
    carouselIndex_ = (carouselIndex_ + 1) % carouselNode->ChildCount();
    carouselNode->Child(carouselIndex_)->SetActive(true);
}

int UILive::CommentCount() const {
    if (!contentNode) return 0;
    int n = 0;
    // Each active line adds 1, as true converts to 1.
    for (int i = 0; i < contentNode->ChildCount(); ++i) n += contentNode->Child(i)->ActiveSelf();
    return n;
}
int UILive::CarouselCount() const { return carouselNode ? carouselNode->ChildCount() : 0; }

// Holds the countdown and the button while the video plays. Two paths release them: the callback
// below after the video, and OnAdsPlayFailed when it could not be played.
void UILive::OnAdsBtnClicked() {
    if (adsBtn) adsBtn->PauseClick();
    LiveController::Instance().liveModel->TimerPause();
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 43);
    // The window may be gone when the video ends. The reward and the timer go to the model
    // regardless, and only the display depends on this handle.
    engine::Handle<UILive> self(this);
    AdsSystem::Entry().ShowAds(AdsType::LiveCommerce, [self] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 44);
        auto& model = *LiveController::Instance().liveModel;
        // The model has to change before RefreshRisk below, which counts to the value it finds
        // there.
        if (EComController::Instance().ecomModel) model.ReduceRisk(EComController::Instance().ecomModel->adsLive);
        model.TimerResume();
        if (auto* me = self.Get()) {
            me->RefreshRisk();
            if (me->adsBtn) {
                me->adsBtn->node()->SetActive(false);  // one video a live
                me->adsBtn->AllowClick();
            }
        }
    });
}

void UILive::OnAdsPlayFailed(AdsType adsType) {
    // The event covers every kind of ad; reacting to another kind would resume a countdown this
    // window had not paused.
    if (adsType != AdsType::LiveCommerce) return;
    // The button stays visible after a failure, so the player can try the video again in the same
    // live.
    if (adsBtn) adsBtn->AllowClick();
    LiveController::Instance().liveModel->TimerResume();
}

}  // namespace Game
