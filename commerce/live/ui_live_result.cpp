/*
 * Shows how a live ended and has LiveController pay for it. Refresh reads the model's pending
 * result, resets the paid flag and the locks, and builds the list whose cells OnGetByIndex fills.
 * The receive buttons lead to ReceiveAward, either directly or after a video, and paid_ lets it
 * act once for each showing. A video that fails to play comes back through ResetActionADClose,
 * which opens the buttons again.
 */
#include "commerce/live/ui_live_result.h"

#include <any>

#include "commerce/live/live_controller.h"
#include "engine/core/prefs.h"
#include "framework/localization.h"
#include "framework/media/fx_manager.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ads_switch_config.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/rewards/ui_item.h"
#include "player/text_format.h"

namespace Game {

namespace {

TolvaneConfig::RewardItem Entry(int itemId, int number) {
    TolvaneConfig::RewardItem item;
    item.ItemID = itemId;
    item.ItemNumber = number;
    return item;
}

}  // namespace

void UILiveResult::BindMembers(Framework::UIBinder& b) {
    b.Bind(lineTxt, "Panel/lineTxt");
    b.Bind(scrollView, "Panel/scrollView");
    b.Bind(successObj, "Panel/successObj");
    b.Bind(failureObj, "Panel/failureObj");
    b.Bind(liveFailureImg, "Panel/failureObj/liveFailureImg");
    b.Bind(successReceiveBtn, "Panel/successReceiveBtn");
    b.Bind(failureReceiveBtn, "Panel/failureReceiveBtn");
    b.Bind(addsReceiveBtn, "Panel/addsReceiveBtn");
}

void UILiveResult::Awake() {
    UIBase::Awake();
    // The failure's receive button is missing here on purpose: SetPlainReceive gives it its action
    // at every Refresh, since that action can differ from one showing to the next.
    Framework::UIUtils::ButtonAddListener(successReceiveBtn, [this] { OnConfirmBtnClicked(); });
    Framework::UIUtils::ButtonAddListener(addsReceiveBtn, [this] { OnAdsReceiveBtnClicked(); });
    listeners_.Add(Framework::EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &UILiveResult::ResetActionADClose));
}

void UILiveResult::OnDestroy() { listeners_.Clear(); }

void UILiveResult::Lock(bool locked) {
    for (auto* b : {successReceiveBtn, failureReceiveBtn, addsReceiveBtn})
        if (b) locked ? b->PauseClick() : b->AllowClick();
}

void UILiveResult::SetPlainReceive(bool forcedVideoChance) {
    // By the server's "SwitchForce" chance the failure's receive button plays the recovery video.
    if (forcedVideoChance)
        AdsSwitchConfig::SetShowRewardsForceVideo(
            failureReceiveBtn, [this] { OnConfirmBtnClicked(); }, [this] { OnAdsReceiveBtnClicked(); });
    else
        AdsSwitchConfig::ResetForceVideo(failureReceiveBtn, [this] { OnConfirmBtnClicked(); });
}

void UILiveResult::Refresh() {
    SetPlainReceive(true);
    paid_ = false;
    Lock(false);
    // The type is checked first because any_cast throws on a mismatch; absent or different data
    // shows "0".
    goldView = data.has_value() && data.type() == typeid(std::string) ? std::any_cast<std::string>(data) : "0";
    rewards.clear();
    auto& model = *LiveController::Instance().liveModel;
    // With no pending result the window takes the failure side.
    const bool success = model.hasPending && model.pending.liveResult;
    if (successObj) successObj->SetActive(success);
    if (failureObj) failureObj->SetActive(!success);
    if (successReceiveBtn) successReceiveBtn->node()->SetActive(success);
    if (failureReceiveBtn) failureReceiveBtn->node()->SetActive(!success);
    if (addsReceiveBtn) addsReceiveBtn->node()->SetActive(!success);
    if (liveFailureImg) liveFailureImg->SetActive(!success);
    Framework::UIHooks::PlayShortSound(success ? "telecast_finish_success" : "telecast_finish_defeat");
    if (lineTxt) lineTxt->text = success ? model.successLines : model.failureLines;
    // The props come already drawn and scaled with the pending result, so a result offered again
    // after a restart lists the same ones.
    if (success) {
        rewards = LiveController::Instance().PendingRewards();
        // Each insertion goes to the front, so GDP is put in before gold. Props {A, B} become
        // {GDP, A, B} and then {gold, GDP, A, B}; a failure lists gold alone. The number 0 is a
        // placeholder, as OnGetByIndex writes both texts itself.
        rewards.insert(rewards.begin(), Entry(kGdpItem, 0));
    }
    rewards.insert(rewards.begin(), Entry(kGoldItem, 0));
    if (scrollView) {
        // Hiding gives the cells of an earlier result back to the pool.
        scrollView->node()->SetActive(false);
        scrollView->node()->SetActive(true);
        scrollView->InitListView(static_cast<int>(rewards.size()),
                                 [this](engine::Node* cell, int index) { OnGetByIndex(cell, index); });
    }
}

void UILiveResult::OnGetByIndex(engine::Node* cell, int index) {
    // ReceiveAward empties the rewards while the list may still exist, so a late request for a
    // cell has to be turned away here.
    if (!cell || index < 0 || index >= static_cast<int>(rewards.size())) return;
    const auto& entry = rewards[static_cast<std::size_t>(index)];
    auto* item = cell->GetComponent<UIItem>();
    if (!item) return;
    item->ItemSetReward(entry);
    const auto& model = *LiveController::Instance().liveModel;
    const bool success = model.hasPending && model.pending.liveResult;
    // This must come after ItemSetReward, because the entry's own number is 0 and the real amount
    // replaces its text.
    if (entry.ItemID == kGdpItem) item->SetNumberText(model.pending.curGdp.TokenCountText());
    // Gold is shown as passed in on success; on failure the same text is put into the localized
    // wording for a loss.
    if (entry.ItemID == kGoldItem)
        item->SetNumberText(success ? goldView
                                    : FormatText(Framework::Localization::Get("LiveFailureColorStart"), {goldView}));
}

void UILiveResult::ReceiveAward(bool recoveryVideoWatched) {
    if (paid_) return;
    // The flag is set before the controller is called, so a second tap or a late video callback
    // cannot pay the result again.
    paid_ = true;
    Lock(true);
    // The outcome is read before Receive, so the choice of flying icons does not depend on what
    // paying does to the pending result.
    const bool success =
        LiveController::Instance().liveModel->hasPending && LiveController::Instance().liveModel->pending.liveResult;
    // When the controller refuses the payment, no icons fly and the window is not closed from
    // here.
    if (!LiveController::Instance().Receive(recoveryVideoWatched)) return;
    // The icons fly from the window's place toward the counters.
    engine::Vec2 from;
    if (engine::Node* parent = node()->parent()) from = parent->rect().WorldPosition();
    if (auto* fx = Framework::FXManager::Instance()) {
        fx->DoFlyGold(from);
        if (success) fx->DoFlyGdp(from);
    }
    rewards.clear();
    Framework::UIManager::Instance().CloseUIForms(std::string(kUIName));
}

void UILiveResult::OnConfirmBtnClicked() {
    if (paid_) return;
    ReceiveAward(false);
    if (!engine::Prefs::HasKey("SDKLiveEnd")) engine::Prefs::SetInt("SDKLiveEnd", 1);
}

void UILiveResult::OnAdsReceiveBtnClicked() {
    if (paid_) return;
    // The buttons lock while the video is on, but paid_ stays false, because the payment is made
    // only in the callback.
    Lock(true);
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 13);
    engine::Handle<UILiveResult> self(this);
    AdsSystem::Entry().ShowAds(AdsType::EcomRecoverDamage, [self] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 14);
        if (auto* me = self.Get()) {
            me->ReceiveAward(true);
        } else {
            // The player has watched the video even if the window is gone by now, so the
            // controller pays directly, without icons or closing.
            LiveController::Instance().Receive(true);
        }
    });
}

void UILiveResult::ResetActionADClose(AdsType adsType) {
    // Failures of other kinds of video do not concern this window, and after payment the buttons
    // must stay locked.
    if (adsType != AdsType::EcomRecoverDamage || paid_) return;
    Lock(false);
    // Passing false gives the failure button the plain receipt, so a player whose video failed is
    // not sent to a video again by that button.
    SetPlainReceive(false);
}

}  // namespace Game
