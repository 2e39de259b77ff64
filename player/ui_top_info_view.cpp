/*
 * Shows the player's amounts, village and current goal in the top bar, and turns its button
 * presses into windows or requests. SetViewToControl hands the view to TopInfoController, and
 * Refresh leaves the filling in of values to that controller. Awake wires the buttons and gives
 * each counter a CounterRoll, which the Show methods use from then on instead of writing the text
 * directly. The goal tip follows tipsState: Start closes its frame, UpdateText opens it, and
 * ChangeText closes and reopens it around a new text.
 */
#include "player/ui_top_info_view.h"

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "framework/event_center.h"
#include "framework/media/fx_manager.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ui_adufo.h"
#include "player/menu_controller.h"
#include "player/ui_menu.h"
#include "player/ui_services.h"
#include "player/village_info_controller.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;
using Framework::UIUtils;

// The strings are the names the binder looks up in the window's layout, so renaming a node there
// means changing it here too. The methods below test these pointers before using them, so a layout
// may lack some of the parts.
void UITopInfoView::BindMembers(Framework::UIBinder& b) {
    b.Bind(villageInfoBtn, "villageInfoBtn");
    b.Bind(plotsInfoBtn, "plotsInfoBtn");
    b.Bind(plotsInfoObj, "plotsInfoObj");
    b.Bind(luckDrawBtn, "luckDrawBtn");
    b.Bind(policyBtn, "policyBtn");
    b.Bind(buildTowerBtn, "buildTowerBtn");
    b.Bind(spvsrBtn, "spvsrBtn");
    b.Bind(UITask_RuneBtn, "UITask_RuneBtn");
    b.Bind(SignBtn, "SignBtn");
    b.Bind(boom, "boom");
    b.Bind(villageTipName, "villageTipName");
    b.Bind(gdpImage, "gdpImage");
    b.Bind(gdpText, "gdpText");
    b.Bind(goldImage, "goldImage");
    b.Bind(goldText, "goldText");
    b.Bind(diamondImage, "diamondImage");
    b.Bind(diamondText, "diamondText");
    b.Bind(taskTipstext, "taskTipstext");
    b.Bind(effect, "effect");
    b.Bind(plotSuccessAni, "plotSuccessAni");
    b.Bind(tokenObj, "tokenObj");
    b.Bind(VillageImage, "VillageImage");
    b.Bind(GuideHand, "GuideHand");
}

void UITopInfoView::Awake() {
    UIBase::Awake();
    auto bind = [](Framework::MyButton* btn, std::function<void()> action) {
        if (btn) UIUtils::ButtonAddListener(btn, std::move(action));
    };
    bind(villageInfoBtn, [this] { VillageInfoClick(); });
    bind(plotsInfoBtn, [this] { PlotsInfoClick(); });
    bind(luckDrawBtn, [this] { LuckDrawClick(); });
    bind(policyBtn, [this] { OnPolicyBtnClicked(); });
    bind(buildTowerBtn, [this] { OnBuildTowerBtnClicked(); });
    bind(spvsrBtn, [this] { OnSpvsrBtnClicked(); });
    bind(UITask_RuneBtn, [this] { OnUITask_RuneBtnClicked(); });
    bind(SignBtn, [this] { OnSigninBtnClick(); });
    SetBuildTowerBtnActive();
    AddListener();
    UIADUFOController::Instance().Init();  // the flying saucer's visits start with the top bar
    // Puts a CounterRoll on the text's own node and gives it three questions to ask the effects
    // manager. The first two concern this counter's picture, so gold icons in flight do not count
    // for the diamonds; the third, CountersHeld, is the same for all counters. Without an effects
    // manager all three answer false. A missing text gives no roll.
    auto roll = [](engine::Text* text, engine::Image* picture) -> CounterRoll* {
        if (!text) return nullptr;
        auto* r = text->node()->AddComponent<CounterRoll>();
        r->text = text;
        r->picture = picture ? picture->node() : nullptr;
        const engine::Node* at = r->picture;
        r->iconsFlying = [at] {
            auto* fx = Framework::FXManager::Existing();
            return fx && fx->IconsFlyingTo(at);
        };
        r->iconsLanding = [at] {
            auto* fx = Framework::FXManager::Existing();
            return fx && fx->IconsLandingOn(at);
        };
        r->held = [] {
            auto* fx = Framework::FXManager::Existing();
            return fx && fx->CountersHeld();
        };
        return r;
    };
    goldRoll = roll(goldText, goldImage);
    gdpRoll = roll(gdpText, gdpImage);
    diamondRoll = roll(diamondText, diamondImage);
}

// goldRoll is null before Awake, and afterwards when goldText is not bound. The direct path covers
// both cases, and RefreshGoldText does its own null check. ShowGdp and ShowDiamond work the same
// way.
void UITopInfoView::ShowGold(const TokenNum& amount) {
    if (goldRoll)
        goldRoll->Show(amount);
    else
        RefreshGoldText(amount.TokenCountText());
}
void UITopInfoView::ShowGdp(const TokenNum& amount) {
    if (gdpRoll)
        gdpRoll->Show(amount);
    else
        RefreshGdpText(amount.TokenCountText());
}
// The whole number is wrapped in a TokenNum because CounterRoll takes that type for all three
// counters.
void UITopInfoView::ShowDiamond(int amount) {
    if (diamondRoll)
        diamondRoll->Show(TokenNum(amount));
    else
        RefreshDiamondText(amount);
}

void UITopInfoView::SetViewToControl() { TopInfoController::Instance().UITopInfoView = this; }

// The hand is hidden first, so a pointer left over from an earlier ShowGuideHand does not survive
// a refresh.
void UITopInfoView::Refresh() {
    if (GuideHand) GuideHand->SetActive(false);
    TopInfoController::Instance().TopInfoFormRefresh();
}

// With the frame at zero width and tipsState false, the first ChangeText goes straight to
// UpdateText instead of playing a closing move on a frame that is already closed.
void UITopInfoView::Start() {
    if (engine::Node* frame = TipFrame()) frame->rect().localScale = {0, 1};  // closed
    tipsState = false;
    ShowPlotInfoObj();
}

// GDP changes are watched because one of them may unlock the tower button. SetBuildTowerBtnActive
// takes the listener off again once that has happened.
void UITopInfoView::AddListener() {
    EventCenter::AddListener(EventMsgType::GDPChange, CallBack<>(this, &UITopInfoView::SetBuildTowerBtnActive));
}

// Runs once from Awake and then on GDP changes. Awake calls it before AddListener, so the event
// may have no listener yet, and the count check then skips the removal. If the tower is already
// unlocked at that time, the listener is still added afterwards and goes at the next GDP change.
void UITopInfoView::SetBuildTowerBtnActive() {
    const bool unlocked = MenuController::Instance().Model().GetFriendBuildClickUnlock();
    if (buildTowerBtn) buildTowerBtn->SetInteractable(unlocked);
    if (unlocked && EventCenter::ListenerCount(EventMsgType::GDPChange) > 0)
        EventCenter::RemoveListener(EventMsgType::GDPChange, CallBack<>(this, &UITopInfoView::SetBuildTowerBtnActive));
}

// Writes the label at once, without the counting roll. The diamond label takes a number, so its
// string goes through atoi: "120" gives 120, and text that does not start with a number gives 0.
void UITopInfoView::DelayRefreshFunc(const std::string& str, RefreshItem refreshItem) {
    switch (refreshItem) {
        case RefreshItem::Gold:
            RefreshGoldText(str);
            break;
        case RefreshItem::Gdp:
            RefreshGdpText(str);
            break;
        case RefreshItem::Diamond:
            RefreshDiamondText(std::atoi(str.c_str()));
            break;
    }
}

void UITopInfoView::RefreshGoldText(const std::string& str) {
    if (goldText) goldText->text = str;
}
void UITopInfoView::RefreshGdpText(const std::string& str) {
    if (gdpText) gdpText->text = str;
}
void UITopInfoView::RefreshDiamondText(int num) {
    if (diamondText) diamondText->text = std::to_string(num);
}
void UITopInfoView::RefreshVillageName(const std::string& str) {
    if (villageTipName) villageTipName->text = str;
}
void UITopInfoView::RefreshVillageImage(const engine::Sprite& sprite) {
    if (VillageImage) VillageImage->sprite = sprite;
}

// The tip needs both an active plot and a guide that has passed kPlotTipStep: step 2001 still
// hides it, step 2002 shows it. The slot is tested before it is called, so an empty one hides the
// tip without logging.
void UITopInfoView::ShowPlotInfoObj() {
    if (!plotsInfoObj) return;
    auto& plot = UIServices::Current().GetCurrentPlot;
    if (!plot || !plot()) {
        plotsInfoObj->SetActive(false);
        return;
    }
    // Without the guide there is no step to wait for.
    const bool pastGuide =
        !Framework::Features::Built(Framework::Owner::Tutorial) || UIServices::TutorialStep() > kPlotTipStep;
    plotsInfoObj->SetActive(pastGuide);
}

// Null when the text is not bound, so callers must test the result.
engine::Node* UITopInfoView::TipFrame() const { return taskTipstext ? taskTipstext->node()->parent() : nullptr; }

void UITopInfoView::UpdateText(const std::string& text) {
    if (!taskTipstext) return;
    // The frame grows with its text up to the right-hand side buttons; a longer goal takes two
    // lines in a slightly smaller font rather than running under them.
    constexpr float kMaxFrameWidth = 352, kMargin = 40;
    constexpr int kOneLineFont = 22, kTwoLineFont = 20;
    taskTipstext->text = text;
    taskTipstext->fontSize = kOneLineFont;
    taskTipstext->wrap = false;
    // Opens the frame from whatever scale it has. The width limit includes the margin: a text 300
    // wide gives a frame of 340 and stays on one line, while one 320 wide would need 360, more
    // than 352, and wraps.
    if (engine::Node* frame = TipFrame()) {
        engine::Tweens::Scale(frame, engine::Vec2{1, 1}, 0.3f);
        const float width = taskTipstext->PreferredWidth() + kMargin;
        if (width <= kMaxFrameWidth) {
            taskTipstext->node()->rect().sizeDelta = {0, 0};
            frame->rect().sizeDelta = {width, 32};
        } else {
            taskTipstext->fontSize = kTwoLineFont;
            taskTipstext->wrap = true;
            frame->rect().sizeDelta = {kMaxFrameWidth, 32};
            taskTipstext->node()->rect().sizeDelta = {-kMargin / 2, 0};  // wraps inside the margins
            // The height comes last because the preferred height of wrapped text depends on the
            // font size, the wrap flag and the width set just above. Reading it earlier would
            // measure another layout.
            frame->rect().sizeDelta = {kMaxFrameWidth, taskTipstext->PreferredHeight() + 8};
        }
    }
    tipsState = true;
}

// When the tip is already open, the new text is written only after the 0.15 second closing move,
// so the old words do not change in full view. A closed tip or a missing frame takes the text at
// once.
void UITopInfoView::ChangeText(const std::string& text) {
    engine::Node* frame = TipFrame();
    if (!tipsState || !frame) {
        UpdateText(text);
        return;
    }
    // The frame closes sideways and opens again with the new text.
    engine::Tweens::Scale(frame, engine::Vec2{0, 1}, 0.15f)->OnComplete([this, text] { UpdateText(text); });
}

void UITopInfoView::PlaySuccess(bool play) {
    if (!plotSuccessAni) return;
    // The animator is enabled before playing because the other branch leaves it disabled. That
    // branch rewinds first and disables afterwards, so that it stops on the first frame.
    if (play) {
        plotSuccessAni->SetEnabled(true);
        plotSuccessAni->Play("UI_Task");
    } else {
        plotSuccessAni->Play("UI_Task", 0, 0);
        plotSuccessAni->SetEnabled(false);
    }
}

void UITopInfoView::ShowGuideHand() {
    if (!GuideHand || !luckDrawBtn) return;
    // World coordinates are used because the hand and the button need not share a parent. The hand
    // is placed before it is shown, so it does not appear at its old spot.
    GuideHand->rect().SetWorldPosition(luckDrawBtn->node()->rect().WorldPosition());
    GuideHand->SetActive(true);
}

void UITopInfoView::FlyUnlockEffect(std::function<void()> arrived) {
    constexpr float kFlightSeconds = 0.75f;
    engine::Node* effect = nullptr;
    if (auto* fx = Framework::FXManager::Instance()) effect = fx->UnlockChallengeEffect();
    // The node is held by handle because it may be destroyed during the 0.75 second flight;
    // landing then skips its removal but still plays the burst and runs the action.
    auto land = [this, effect = engine::Handle<engine::Node>(effect), arrived = std::move(arrived)] {
        if (engine::Node* e = effect.Get()) {
            e->SetActive(false);
            engine::Node::Destroy(e);
        }
        if (boom) {
            // Switching off and on restarts the burst. Showing a node that is already active would
            // change nothing.
            boom->SetActive(false);
            boom->SetActive(true);
        }
        if (arrived) arrived();
    };
    // Without an effect or a target there is no flight, but landing still has to run: the caller's
    // action may unblock the buttons or move the guide on.
    if (!effect || !plotsInfoObj) {
        land();
        return;
    }
    engine::Tweens::Move(effect, plotsInfoObj->rect().WorldPosition(), kFlightSeconds)->OnComplete(std::move(land));
}

void UITopInfoView::SetPlotsInfoUnlock() {
    // The buttons are allowed and the tip is updated before the guide hears of the action, so
    // ShowPlotInfoObj judges the step as it was before that report.
    FlyUnlockEffect([this] {
        UIUtils::TutorialAllowAllButtonClick();
        ShowPlotInfoObj();
        UIServices::SetStateMachine();
    });
}

void UITopInfoView::SetPlotsInfoUnlock(std::function<void()> action) { FlyUnlockEffect(std::move(action)); }

// The unloading runs once, then isClean blocks it until the timer clears the mark. A call made
// while the timer is running restarts the 30 seconds, so frequent calls keep postponing the next
// unloading.
void UITopInfoView::UnloadAssets() {
    if (!isClean) {
        UIServices::UnloadUnusedAssets();
        isClean = true;
    }
    if (_unLoadTimer && !_unLoadTimer->isDone())
        _unLoadTimer->ResetTimer();
    else
        _unLoadTimer = Framework::TimerExtensions::AttachTimer(
            this, kCleanInterval, [this] { ResetCleanMark(); }, nullptr, true);
}

void UITopInfoView::VillageInfoClick() {
    Framework::UIHooks::FunctionClicked(36, "", "");
    auto& villageInfo = UIVillageInfoController::Instance();
    // With the user data already cached the window opens without a request; otherwise the model is
    // asked to fetch the data first.
    if (villageInfo.model().cacheUserRoot)
        ShowUIFormsIfBuilt("UIVillageInfoView");
    else
        villageInfo.model().ClickVillageBtnGetUserData();
}

void UITopInfoView::PlotsInfoClick() { ShowUIFormsIfBuilt("UIPlotInfoView"); }

void UITopInfoView::LuckDrawClick() {
    if (GuideHand && GuideHand->ActiveSelf()) GuideHand->SetActive(false);
    ShowUIFormsIfBuilt("UILuckDraw");
}

void UITopInfoView::OnPolicyBtnClicked() { ShowUIFormsIfBuilt("UIPolicyView"); }

void UITopInfoView::OnBuildTowerBtnClicked() {
    Framework::UIHooks::FunctionClicked(44, "", "");
    // No loading window is opened here, so an empty slot needs no test of its own: the call just
    // logs.
    UIServices::Current().BuildTowerRequest();
}

void UITopInfoView::OnSpvsrBtnClicked() { ShowUIFormsIfBuilt("UISupervisorView"); }

void UITopInfoView::OnUITask_RuneBtnClicked() {
    auto& request = UIServices::Current().GetTaskRefreshAvailableFromView;
    if (!request) {
        // Without the daily tasks nothing would close the loading window.
        Framework::Features::ReportMissing(Framework::Owner::DailyTasks, "The top bar's task button");
        return;
    }
    // The loading window must be up before the request goes out, since the request's own chain
    // closes it.
    Framework::UIManager::Instance().ShowUIForms<UILoadingView>();
    request();
    UnloadAssets();
}

void UITopInfoView::OnSigninBtnClick() { ShowUIFormsIfBuilt("UISignInView"); }

}  // namespace Game
