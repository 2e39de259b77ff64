/*
 * Draws the seven day cells and the current claim, and offers a supervisor's pieces for watching
 * an ad. The claim's state lives in the controller: a cell's tap goes to ClickAction, and the
 * controller calls back into ShowSheet or LockCells through the handle set in SetViewToControl.
 * Refresh has the controller redraw the sheet and then updates the ad button. Ad callbacks can
 * outlive the window, so they hold a handle to it and look it up again before touching its parts.
 */
#include "daily/sign_in/ui_sign_in.h"

#include <string>

#include "daily/sign_in/sign_in_controller.h"
#include "engine/core/node.h"
#include "framework/asset_helpers.h"
#include "framework/const_define.h"
#include "framework/media/atlas_mgr.h"
#include "framework/my_log.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui_supervisor_model.h"

namespace Game {
namespace {

using Framework::Show;

UISignInController& Control() { return UISignInController::Instance(); }

}  // namespace

// The amount label's visibility must be settled before this call, as ShowSheet does, because the
// last step reads it. With the label hidden and a first reward of 5, the name is shown with 5 in
// front.
void UISignInItem::SignInItemInit(int id, const std::string& text, const std::string& name,
                                  const std::vector<TolvaneConfig::RewardItem>& list) {
    itemID = id;
    rewards = list;
    if (desc) desc->text = text;
    if (itemNameText) itemNameText->text = name;
    if (icon)
        if (const auto* sprite = Framework::AtlasMgr::Instance().GetSpriteByItemID(id)) icon->sprite = *sprite;
    if (rewardText) rewardText->text = rewards.empty() ? "" : std::to_string(rewards.front().ItemNumber);
    // A day whose amount label is kept for its big picture still says how much it gives.
    if (itemNameText && rewardText && !rewardText->node()->ActiveSelf() && !rewards.empty())
        itemNameText->text = std::to_string(rewards.front().ItemNumber) + name;
}

void UISignInItem::SetClickable(bool on) {
    if (clickBtn) clickBtn->SetInteractable(on);
}
void UISignInItem::SetSigned(bool on) { Show(flag, on); }
void UISignInItem::LightSetAcitive(bool on) { Show(lightImg, on); }

void UISignInView::BindMembers(Framework::UIBinder& b) {
    b.Bind(weekOne, "weekOne");
    b.Bind(weekTwo, "weekTwo");
    b.Bind(closeBtn, "closeBtn");
    b.Bind(LeftBtn, "LeftBtn");
    b.Bind(LeftText, "LeftText");
    b.Bind(wordImage, "wordImage");
    for (int k = 0; k < kDays; ++k) {
        // Node names count from 1 while the array counts from 0, so signItems[0] is bound under
        // day1.
        const std::string cell = "Panel/signItems/day" + std::to_string(k + 1);
        auto& item = signItems[static_cast<std::size_t>(k)];
        b.Bind(item.root, cell);
        b.Bind(item.icon, cell + "/icon");
        b.Bind(item.desc, cell + "/desc");
        b.Bind(item.itemNameText, cell + "/itemNameText");
        b.Bind(item.rewardText, cell + "/rewardText");
        b.Bind(item.clickBtn, cell + "/clickBtn");
        b.Bind(item.flag, cell + "/flag");
        b.Bind(item.lightImg, cell + "/lightImg");
    }
}

void UISignInView::SetViewToControl() { Control().uISignInView = engine::Handle<UISignInView>(this); }

void UISignInView::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(closeBtn,
                                          [] { Framework::UIManager::Instance().CloseUIForms<UISignInView>(); });
    // The cells share one action and pass no day number: SelectCurrentDay leaves only the due cell
    // clickable, and the controller takes the day from its model.
    for (auto& item : signItems) Framework::UIUtils::ButtonAddListener(item.clickBtn, [] { Control().ClickAction(); });
    listeners_.Add(Framework::EventMsgType::NextDayNotify, Framework::CallBack<>(this, &UISignInView::NextDayAction));
    Framework::UIUtils::ButtonAddListener(LeftBtn, [this] { OnLeftBtnClick(); });
    listeners_.Add(Framework::EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &UISignInView::OnFlashAdPlayFailed));
}

void UISignInView::OnDestroy() {
    // The callbacks registered in Awake point at this window, so they have to go before it does.
    listeners_.Clear();
    // The handle is emptied only if it still refers to this window, so a newer one that has
    // registered itself is kept. The HasInstance test comes first so that the controller is not
    // reached for when it is gone.
    if (UISignInController::HasInstance() && Control().uISignInView.Get() == this) Control().uISignInView = {};
}

void UISignInView::Refresh() {
    if (wordImage)
        if (auto word = Framework::PictureSprite(Framework::ConstDefine::UISignInViewWord)) wordImage->sprite = *word;
    Control().ShowSignInViewRefresh();
    if (LeftBtn) LeftBtn->SetInteractable(true);
    ShowLeftPieces();
    auto& model = SupervisorController::Instance().supervisorModel;
    if (model) model->GetSpvsrAdsLeft(kLeftSpvsr);
    // The count asked for now shows at the next opening.
    const auto* s = SupervisorController::Instance().GetSupervisor(kLeftSpvsr);
    // Uses the count known at this point and hides the button when no ads are left or the
    // supervisor is not found.
    if (LeftBtn) Show(LeftBtn->node(), s && s->AdsNum > 0);
}

void UISignInView::OnClosed() {
    UIBase::OnClosed();
    // Lets go of the word picture while the window is closed; Refresh sets it again at the next
    // opening.
    if (wordImage) wordImage->sprite = engine::Sprite{};
}

void UISignInView::ShowLeftPieces() {
    const auto* s = SupervisorController::Instance().GetSupervisor(kLeftSpvsr);
    if (LeftText && s) LeftText->text = std::to_string(s->PieceNum) + "/" + std::to_string(s->PieceMax);
}

void UISignInView::OnLeftBtnClick() {
    if (!LeftBtn || !LeftBtn->IsInteractable()) return;
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 19);
    // Disabled until the ad ends or AdsPlayFailed arrives, so that a second tap cannot start
    // another ad meanwhile.
    LeftBtn->SetInteractable(false);
    engine::Handle<UISignInView> self(this);
    AdsSystem::Entry().ShowAds(AdsType::SuperAds, [self] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 20);
        SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::SpvsrPieces);
        auto& model = SupervisorController::Instance().supervisorModel;
        if (!model) return;
        // The piece, then the server's count of today's ads decides whether the button stays.
        model->PieceAdWatched(
            kLeftSpvsr,
            [self](bool confirmed) {
                // This answer may come after the window is gone, hence the second lookup. An
                // unconfirmed count leaves the button's visibility as it was.
                auto* me = self.Get();
                const auto* s = SupervisorController::Instance().GetSupervisor(kLeftSpvsr);
                if (me && confirmed && s && me->LeftBtn) Show(me->LeftBtn->node(), s->AdsNum > 0);
            },
            false);
        // Runs without waiting for the confirmation above: the button works again and the piece
        // count is redrawn at once.
        if (auto* me = self.Get()) {
            if (me->LeftBtn) me->LeftBtn->SetInteractable(true);
            me->ShowLeftPieces();
        }
    });
}

void UISignInView::OnFlashAdPlayFailed(AdsType adsType) {
    // Failures of other ad types are ignored, as they say nothing about the ad this button
    // started.
    if (adsType == AdsType::SuperAds && LeftBtn) LeftBtn->SetInteractable(true);
}

void UISignInView::ShowSheet() {
    const auto& model = Control().model;
    const bool firstWeek = model.isSignIn.isFirstSignIn;
    Show(weekOne, firstWeek);
    Show(weekTwo, !firstWeek);
    const auto& sheet = model.SignInConfig;
    for (int k = 0; k < kDays; ++k) {
        auto& item = signItems[static_cast<std::size_t>(k)];
        // Rows fill the cells by position, whereas the reward is looked up by the row's day, so a
        // sheet's rows must stand in day order. A sheet of five rows hides cells 6 and 7.
        const bool has = k < static_cast<int>(sheet.size());
        Show(item.root, has);
        if (!has) continue;
        // The first week keeps the amounts of days 2 and 7 a surprise; later weeks only day 7's.
        if (item.rewardText) {
            if (k == 6)
                Show(item.rewardText->node(), false);
            else if (k == 1)
                Show(item.rewardText->node(), !firstWeek);
        }
        const auto& row = sheet[static_cast<std::size_t>(k)];
        item.SignInItemInit(row.itemID, row.desc, row.name, row.rewardList);
    }
    // The due test includes Claiming, so a redraw while a request is open does not unlock the cell
    // again.
    SelectCurrentDay(model.IsSignInToday() && !Control().Claiming(), model.SignInProgress);
}

// Signed flags are left alone here, since the tap has not yet been granted and the progress is
// unchanged.
void UISignInView::LockCells() {
    for (auto& item : signItems) {
        item.SetClickable(false);
        item.LightSetAcitive(false);
    }
}

void UISignInView::SelectCurrentDay(bool due, int progress) {
    for (int n = 1; n <= kDays; ++n) {
        auto& item = signItems[static_cast<std::size_t>(n - 1)];
        // With progress 4 and a claim due, days 1 to 3 are flagged and day 4 is lit and clickable;
        // once nothing is due, no cell is lit. Progress 8 flags all seven and matches no cell.
        const bool today = due && n == progress;
        item.LightSetAcitive(today);
        item.SetClickable(today);
        item.SetSigned(n < progress);
    }
}

void UISignInView::NextDayAction() {
    Framework::MyLog::Log("签到模块跨天响应 刷新可签到的模块");
    // No state is changed at midnight: the redraw compares the last claim with the new date, and
    // that alone makes the next cell claimable.
    Control().ShowSignInViewRefresh();
}

}  // namespace Game
