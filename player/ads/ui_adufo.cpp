/*
 * Runs the saucer's visits as a loop between a controller, which owns the interval timer, and a
 * window, which owns the stay timer. Init starts the interval, or waits for GDP changes until the
 * threshold is met; the interval's end opens the window, and the window's end starts the next
 * interval. A tap asks the server for a use, the reply comes back through the controller's view
 * pointer, and the video's outcome decides about the gift. The gift is recorded as a pending grant
 * before the video, and giftGrantId carries its id to either outcome.
 */
#include "player/ads/ui_adufo.h"

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/json/json.h"
#include "framework/encrypt_tool.h"
#include "framework/event_center.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ads_switch_config.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/time_record.h"
#include "player/player_system.h"
#include "player/rewards/pending_grants.h"
#include "player/rewards/show_rewards_forms.h"
#include "player/rewards/ui_item.h"

namespace Game {
namespace {
using Framework::EventCenter;
using Framework::EventMsgType;

// A plain function, so that a CallBack built from it later names the same listener and
// RemoveListener can match the one added.
void OnGdpChange() { UIADUFOController::Instance().FristShowUFO(); }

// Without a player system the threshold counts as not reached.
bool AtThreshold(const TolvaneConfig::GeneralDefine& cfg) {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    return player && player->GetGdp() >= TokenNum(cfg.Int_Arg2);
}
}  // namespace

// ---- controller ----

const TolvaneConfig::GeneralDefine* UIADUFOController::Config() {
    // The row supplies the whole schedule: Int_Arg0 is the interval, Int_Arg1 the length of a
    // visit, both in seconds, Int_Arg2 the GDP threshold and rewardList_Arg0 the gifts in turn.
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    return tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::AdsRewards) : nullptr;
}

UIADUFOController::~UIADUFOController() {
    if (listening_) EventCenter::RemoveListener(EventMsgType::GDPChange, Framework::CallBack<>(&OnGdpChange));
}

// With the threshold already met, the first visit comes after one full interval. Otherwise the
// listener is added, and listening_ keeps a repeated Init from adding it twice.
void UIADUFOController::Init() {
    const auto* cfg = Config();
    if (!cfg) return;
    intervalTime = cfg->Int_Arg0;
    if (AtThreshold(*cfg)) {
        RefreshTimer();
    } else if (!listening_) {
        listening_ = true;
        EventCenter::AddListener(EventMsgType::GDPChange, Framework::CallBack<>(&OnGdpChange));
    }
}

void UIADUFOController::RefreshTimer() {
    // One interval runs at a time: a visit that ends twice starts one chain, not two.
    Framework::Timer::Cancel(intervalTimer);
    intervalTimer =
        timers_.Add(Framework::Timer::Register(static_cast<float>(intervalTime), [this] { OnIntervalEnd(); }));
}

// With the switch at 0 or below no window opens, but the interval starts over, so the switch is
// looked at again once per interval and a later change takes effect without a restart.
void UIADUFOController::OnIntervalEnd() {
    Framework::Timer::Cancel(intervalTimer);
    intervalTimer.reset();
    if (AdsSwitchConfig::GetUFOAD() > 0)
        Framework::UIManager::Instance().ShowUIForms<UIADUFOView>();
    else
        RefreshTimer();
}

// Runs on GDP changes and does nothing until the threshold is reached. Then it stops listening, so
// later changes open no further visits, and shows the saucer at once instead of after an interval.
void UIADUFOController::FristShowUFO() {
    const auto* cfg = Config();
    if (!cfg || !AtThreshold(*cfg)) return;
    if (listening_) {
        listening_ = false;
        EventCenter::RemoveListener(EventMsgType::GDPChange, Framework::CallBack<>(&OnGdpChange));
    }
    Framework::UIManager::Instance().ShowUIForms<UIADUFOView>();
}

// No reply at all means the request failed: the player gets a toast and the button back for
// another try. Only a reply with code 1 whose data decrypts for the FlashingAds counter leads on
// to the gift.
void UIADUFOController::GetTimeRecordByAdsRespond(const std::optional<std::string>& webRequestData) {
    if (!webRequestData) {
        Framework::Message::Push(UIADUFOView::kNetworkToast);
        if (view && view->GetRewardsBtn) view->GetRewardsBtn->SetInteractable(true);
        return;
    }
    auto reply = ReadReply<TimeRecordRespond>(*webRequestData);
    if (!reply || reply->code != 1) return;
    if (!Framework::EncryptTool::AesDecrypt(reply->data, static_cast<int>(TimeRecord::FlashingAds))) return;
    if (view) view->FlashingAdsReward();
}

// ---- window ----

void UIADUFOView::BindMembers(Framework::UIBinder& b) {
    b.Bind(GetRewardsBtn, "GetRewardsBtn");
    b.Bind(UFOSpine, "UFOSpine");
}

void UIADUFOView::SetViewToControl() { UIADUFOController::Instance().view = this; }

// With two gifts a value of 2 wraps to 0. An empty list keeps the value as it is, which avoids a
// division by zero.
void UIADUFOView::SetRewardIndex(int value) {
    const int n = static_cast<int>(cfgAdsRewardLst.size());
    rewardIndex_ = n > 0 ? value % n : value;
}

void UIADUFOView::Awake() {
    UIBase::Awake();
    if (const auto* cfg = UIADUFOController::Config()) {
        cfgAdsRewardLst = cfg->rewardList_Arg0;
        continueTime = cfg->Int_Arg1;
    }
    // Refresh adds 1 before it uses the index, so starting at -1 makes the first visit carry gift
    // 0.
    rewardIndex_ = -1;
    adsRewardLst = std::make_shared<std::vector<TolvaneConfig::RewardItem>>();
    Framework::UIUtils::ButtonAddListener(GetRewardsBtn, [this] { AdsBtnClick(); });
    listening_ = true;
    EventCenter::AddListener(EventMsgType::AdsPlayFailed,
                             Framework::CallBack<AdsType>(this, &UIADUFOView::OnFlashAdPlayFailed));
}

void UIADUFOView::OnDestroy() {
    if (listening_)
        EventCenter::RemoveListener(EventMsgType::AdsPlayFailed,
                                    Framework::CallBack<AdsType>(this, &UIADUFOView::OnFlashAdPlayFailed));
    listening_ = false;
    Framework::Timer::Cancel(continueTimer);
    // HasInstance is asked first so that teardown doesn't reach for a controller that is gone, and
    // the pointer is cleared only if it still names this window.
    if (UIADUFOController::HasInstance() && UIADUFOController::Instance().view == this)
        UIADUFOController::Instance().view = nullptr;
}

// Each showing restarts the stay timer, moves on to the next gift and unlocks the button. With two
// gifts the visits carry 0, 1, 0 and so on.
void UIADUFOView::Refresh() {
    Framework::Timer::Cancel(continueTimer);
    continueTimer =
        Framework::TimerExtensions::AttachTimer(this, static_cast<float>(continueTime), [this] { CallBack(); });
    SetRewardIndex(rewardIndex_ + 1);
    if (GetRewardsBtn) GetRewardsBtn->SetInteractable(true);
    if (rewardIndex_ >= 0 && rewardIndex_ < static_cast<int>(cfgAdsRewardLst.size())) {
        ChangeSkins(UIItem::IsGoldItem(cfgAdsRewardLst[rewardIndex_].ItemID) ? "money" : "diamond");
    }
}

void UIADUFOView::AdsBtnClick() {
    // Locked before the request goes out, so a second tap can't ask for another use while the
    // first is under way.
    if (GetRewardsBtn) GetRewardsBtn->SetInteractable(false);
    Framework::EncryptTool::GetTimeRecordRequest(static_cast<int>(TimeRecord::FlashingAds),
                                                 [](const std::optional<std::string>& reply) {
                                                     UIADUFOController::Instance().GetTimeRecordByAdsRespond(reply);
                                                 });
}

// Reached once the server has confirmed the use. The index check also covers an empty gift list.
void UIADUFOView::FlashingAdsReward() {
    if (rewardIndex_ < 0 || rewardIndex_ >= static_cast<int>(cfgAdsRewardLst.size())) return;
    adsRewardLst->clear();
    adsRewardLst->push_back(cfgAdsRewardLst[rewardIndex_]);
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 53);
    // The gift is copied for its form: a later visit refills adsRewardLst.
    auto gift = std::make_shared<std::vector<TolvaneConfig::RewardItem>>(*adsRewardLst);
    // The use is spent: the gift is kept until its pop-up's button, a quit during the video included.
    PendingGrant kept;
    kept.source = "FlyingSaucer";
    for (const auto& item : *gift) kept.items.push_back({item.ItemID, item.ItemNumber});
    // Must be stored before ShowAds, because the failure handler finds the grant to drop through
    // this id.
    UIADUFOController::Instance().giftGrantId = PendingGrants::Add(std::move(kept));
    engine::Handle<engine::Component> self(this);
    AdsSystem::Entry().ShowAds(AdsType::FlashingAds, [this, self, gift] {
        auto form = UIShowRewardsDataBase::New<AdsShowRewards>(gift);
        auto& control = UIADUFOController::Instance();
        // The form takes over the pending grant. Clearing the controller's id afterwards keeps a
        // later failure event from dropping a gift that was earned.
        form->pendingId = control.giftGrantId;
        control.giftGrantId = 0;
        UIShowRewardsController::Instance().ShowForm(false);
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 54);
        // The window may have been destroyed during the video. The reward above needs only the
        // captured gift and the controller, so just the closing depends on the handle.
        if (self) CallBack();
    });
}

// Ends a visit, whether its time ran out or its video was watched. The next interval counts from
// here, not from the moment the saucer appeared.
void UIADUFOView::CallBack() {
    Framework::UIManager::Instance().CloseUIForms<UIADUFOView>();
    Framework::Timer::Cancel(continueTimer);
    continueTimer.reset();
    UIADUFOController::Instance().RefreshTimer();
}

void UIADUFOView::OnFlashAdPlayFailed(AdsType adsType) {
    // The event is shared by all ad placements, so failures of other videos must not touch the
    // saucer's grant.
    if (adsType != AdsType::FlashingAds) return;
    // Not watched: nothing is owed for it.
    auto& control = UIADUFOController::Instance();
    PendingGrants::Drop(control.giftGrantId);
    control.giftGrantId = 0;
    if (GetRewardsBtn) GetRewardsBtn->SetInteractable(true);
}

// Skins are child nodes told apart by name: the matching one is shown and the others are hidden.
// An unknown name hides them all.
void UIADUFOView::ChangeSkins(const std::string& skin) {
    skinName = skin;
    if (!UFOSpine) return;
    for (int i = 0; i < UFOSpine->ChildCount(); ++i) {
        engine::Node* c = UFOSpine->Child(i);
        c->SetActive(c->name() == skin);
    }
}

}  // namespace Game
