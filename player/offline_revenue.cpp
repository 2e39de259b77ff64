/*
 * Turns the time away reported by the server into a gold offer, shows it in a window and pays it
 * once, plain or multiplied after a video. Init and the GamePause event call LoadTime, which opens
 * a new request series; the reply reaches HttpGetOffline, which limits the seconds, works out the
 * gold and opens the window. The window's buttons come back through the controller to Pay, whose
 * collected_ mark stops a second payment of the same offer. Window and model share the offer
 * through the controller, so amounts are read from there at the moment of use.
 */
#include "player/offline_revenue.h"

#include "config/config_helper.h"
#include "engine/core/random.h"
#include "engine/core/task.h"
#include "engine/json/json.h"
#include "framework/event_center.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/fx_manager.h"
#include "framework/my_log.h"
#include "framework/startup_steps.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/net/http_system.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/player_hooks.h"
#include "player/progress_ports.h"
#include "player/rewards/ui_item.h"
#include "player/service_hooks.h"
#include "player/stage_property_system.h"
#include "player/time_system.h"
#include "player/tutorial/tutorial_reports.h"

namespace Game {
namespace {

using Framework::EventCenter;
using Framework::EventMsgType;
constexpr float kReEnableSeconds = 3;
constexpr float kDoubleImageSeconds = 1;

// A plain function, so that the listener removed in the destructor is the same one that Init
// added.
void OnGamePause() { OfflineRevenueController::Instance().LoadTime(); }

}  // namespace

// ---- model ----

OfflineRevenueModel::OfflineRevenueModel() {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (const auto* row =
            tables ? tables->GetHttpRequestCfgByrequestType(TolvaneConfig::RequestType::Offline) : nullptr)
        address = row->address;
    if (const auto* ads = AdsSystem::Entry().GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType::Offline)) {
        adsMultiple = ads->Arg0;
        normalMultiple = ads->Arg1;
        timeLimitMax = static_cast<int>(ads->Arg2);
        timeLimitMin = static_cast<int>(ads->Arg3);
    } else {
        // Without the row the multiples and limits keep their initial values.
        Framework::MyLog::LogError("广告表缺少离线收益配置 Offline");
    }
    // Only pointers to the rows are kept, so the table must outlive the model and its rows must
    // not move.
    if (tables)
        for (const auto& row : tables->OfflineInfo) offlineInfoDefines.push_back(&row);
}

// Requests still under way hold their own copy of the flag. After this their callbacks do nothing
// instead of touching a destroyed model, for example when Init replaces it.
OfflineRevenueModel::~OfflineRevenueModel() { *alive_ = false; }

// Also serves as the restart after a network failure, so it must not reset isOfflineRequest: the
// count would never reach kRetries and the series would not end. LoadTime does the reset.
void OfflineRevenueModel::LoadOffline() {
    auto alive = alive_;
    engine::Jobs::Start(HttpSystem::Instance().OfflineRevenueAsyncGet(
        address,
        [this, alive](const std::optional<std::string>& reply) {
            if (*alive) HttpGetOffline(reply);
        },
        [this, alive] {
            if (*alive) LoadOffline();
        }));
}

void OfflineRevenueModel::HttpGetOffline(const std::optional<std::string>& webRequestData) {
    if (!webRequestData || webRequestData->empty()) return;
    auto reply = ReadReply<OffLine>(*webRequestData);
    if (!reply || reply->code != 1) return;  // "获取离线时间失败"
    // Only the low 32 bits of the value count as seconds.
    int seconds = static_cast<int>(static_cast<std::uint32_t>(reply->data & 0xffffffffu));
    intervalTime_ = seconds;
    if (auto* clock = Framework::SystemControl::Get<TimeSystem>()) {
        // The clock gets the full time away, before the limits below that concern only the reward.
        clock->GetPlayerTime().IntervalTime = seconds;
        clock->RefreshIntervalTime();
    }
    // With limits of 60 and 7200, for instance, 10000 seconds count as 7200, while 30 seconds give
    // no new offer and open no window. The early return leaves offlineGold as it was.
    if (seconds > timeLimitMax) seconds = intervalTime_ = timeLimitMax;
    if (seconds < timeLimitMin) {
        intervalTime_ = 0;
        return;
    }
    auto& gold = PlayerHooks::Current().GetCurPBGold;
    // The rate hook gets the limited seconds, and without a hook nothing is earned. If 500 gold is
    // still uncollected and this reply earns 20, the offer stays 500; once collected, it becomes
    // 20.
    TokenNum earned = (gold ? gold(seconds) : TokenNum(0)) * normalMultiple;
    // An amount not collected yet stays until it is: a short trip to the background brings a
    // shorter reply that must not shrink it.
    offlineGold = !collected_ && offlineGold > earned ? offlineGold : earned;
    // The offer is gold alone, so Refresh hides the GDP cell.
    offlineGdp = 0;
    if (!offlineInfoDefines.empty())
        curOfflineInfoDefine =
            offlineInfoDefines[engine::Random::Range(0, static_cast<int>(offlineInfoDefines.size()))];
    if (offlineGold.tokenValue > 0) {
        // Opens the offer for payment before the window can ask for it; Pay would otherwise
        // refuse. The wait set next is ended by the window's Close.
        collected_ = false;
        TutorialReports::SetWait(true);
        Framework::UIManager::Instance().ShowUIForms<UIOfflineRevenue>();
    }
}

void OfflineRevenueModel::SetOffline() { HttpSystem::Instance().Post(address); }

void OfflineRevenueModel::ClearOffline() {
    engine::Jobs::Start(HttpSystem::Instance().Put(address, std::nullopt, true, nullptr));
}

bool OfflineRevenueModel::Pay(const TokenNum& gold, int gdp) {
    if (collected_) return false;
    // Marked before the server, task and wallet calls, so a call that comes back in through them
    // cannot pay again.
    collected_ = true;
    ClearOffline();
    ProgressPorts::Current().ReportTask(static_cast<int>(TolvaneConfig::TaskType::OfflineRevenueCount));
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) {
        wallet->AddGold(gold);
        wallet->AddGDP(gdp);
    }
    return true;
}

bool OfflineRevenueModel::NormalReward() {
    // The currency event is reported only for an offer that this call really paid.
    if (!Pay(offlineGold, offlineGdp)) return false;
    SDKTool::OnCurrencyOutPutEvent(offlineGold.TokenCountText(), "领取离线收益获得金币", "", 1001);
    return true;
}

bool OfflineRevenueModel::AdsReward() {
    // The factor comes on top of normalMultiple, which offlineGold already holds: 100 earned with
    // a normalMultiple of 0.5 and an adsMultiple of 3 gives 50, then 150. The GDP product is cut
    // to a whole number.
    if (!Pay(offlineGold * adsMultiple, static_cast<int>(static_cast<float>(offlineGdp) * adsMultiple))) return false;
    SDKTool::OnCurrencyOutPutEvent(offlineGold.TokenCountText(), "领取离线收益获得金币", "广告双倍", 1001);
    return true;
}

// ---- controller ----

OfflineRevenueController::~OfflineRevenueController() {
    if (listening_) EventCenter::RemoveListener(EventMsgType::GamePause, Framework::CallBack<>(&OnGamePause));
}

// May run again: the model is replaced, together with any uncollected offer, while the listener is
// added only once.
void OfflineRevenueController::Init() {
    offlineRevenueModel = std::make_unique<OfflineRevenueModel>();
    if (!listening_) {
        listening_ = true;
        EventCenter::AddListener(EventMsgType::GamePause, Framework::CallBack<>(&OnGamePause));
    }
    AdsSystem::Entry().GetSwitchesState();
    LoadTime();
}

// The entry for a new series: the retry count goes back to 0 before the first send, so failures of
// an earlier series do not use up its tries.
void OfflineRevenueController::LoadTime() {
    HttpSystem::Instance().isOfflineRequest = 0;
    if (offlineRevenueModel) offlineRevenueModel->LoadOffline();
}

std::string OfflineRevenueController::GetOfflineRevenueGold() const {
    return offlineRevenueModel ? offlineRevenueModel->GetCurRewardGold() : "0";
}
std::string OfflineRevenueController::GetCurOfflineRevenueGdp() const {
    return offlineRevenueModel ? offlineRevenueModel->GetCurRewardGdp() : "0";
}
bool OfflineRevenueController::NormalReward() { return offlineRevenueModel && offlineRevenueModel->NormalReward(); }
bool OfflineRevenueController::AdsReward() { return offlineRevenueModel && offlineRevenueModel->AdsReward(); }

// ---- window ----

void UIOfflineRevenue::BindMembers(Framework::UIBinder& b) {
    b.Bind(titleTxt, "titleTxt");
    b.Bind(desTxt, "desTxt");
    b.Bind(goldItem, "goldItem");
    b.Bind(gdpItem, "gdpItem");
    b.Bind(receiveBtn, "receiveBtn");
    b.Bind(adsReceiveBtn, "adsReceiveBtn");
    b.Bind(villageImage, "villageImage");
    b.Bind(villageContentTxt, "villageContentTxt");
    b.Bind(doubleRootGo, "doubleRootGo");
    b.Bind(bgImage, "bgImage");
}

void UIOfflineRevenue::Awake() {
    UIBase::Awake();
    if (titleTxt) titleTxt->text = Framework::Localization::Get("OfflineRevenueTitle");
    if (desTxt) desTxt->text = Framework::Localization::Get("OfflineRevenueDes");
    Framework::UIUtils::ButtonAddListener(receiveBtn, [this] { NormalCollect(); });
    Framework::UIUtils::ButtonAddListener(adsReceiveBtn, [this] { VideoCollect(); });
    listening_ = true;
    EventCenter::AddListener(EventMsgType::AdsPlayFailed,
                             Framework::CallBack<AdsType>(this, &UIOfflineRevenue::OnAdsPlayFailed));
}

void UIOfflineRevenue::OnDestroy() {
    // The callback holds this window's address, so it must be gone from the event centre before
    // the window is.
    if (listening_)
        EventCenter::RemoveListener(EventMsgType::AdsPlayFailed,
                                    Framework::CallBack<AdsType>(this, &UIOfflineRevenue::OnAdsPlayFailed));
    listening_ = false;
    Framework::Timer::Cancel(adsOfflineRevenueTimer);
    Framework::Timer::Cancel(doubleTimer);
    UIBase::OnDestroy();
}

void UIOfflineRevenue::Refresh() {
    auto& controller = OfflineRevenueController::Instance();
    // Each showing starts unlocked; the lock then lasts from the first successful choice to the
    // close.
    locked_ = false;
    AdsSwitchConfig::SetShowRewardsForceVideo(
        receiveBtn, [this] { NormalCollect(); }, [this] { VideoCollect(); });
    TutorialReports::ForceClose();
    SetButtons(true);
    if (doubleRootGo) doubleRootGo->SetActive(false);
    if (goldItem) {
        goldItem->node()->SetActive(true);
        goldItem->ItemSetReward({1001, 0}, controller.GetOfflineRevenueGold());
    }
    if (gdpItem) {
        gdpItem->node()->SetActive(true);
        gdpItem->ItemSetReward({1003, 0}, controller.GetCurOfflineRevenueGdp());
    }
    const auto* model = controller.offlineRevenueModel.get();
    if (model && model->curOfflineInfoDefine) {
        if (villageContentTxt) villageContentTxt->text = model->curOfflineInfoDefine->Content;
        if (villageImage)
            if (const auto* sprite =
                    Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&model->curOfflineInfoDefine->Image))
                villageImage->sprite = *sprite;
    }
    // At most one cell is hidden, and gold is tested first: with both amounts at 0 the gold cell
    // goes and the GDP cell stays.
    if (model && model->OfflineGold() <= 0) {
        if (goldItem) goldItem->node()->SetActive(false);
    } else if (model && model->OfflineGdp() <= 0) {
        if (gdpItem) gdpItem->node()->SetActive(false);
    }
    // Two cells stand side by side; one alone stands in the middle.
    const bool both = goldItem && gdpItem && goldItem->node()->ActiveSelf() && gdpItem->node()->ActiveSelf();
    constexpr float kCellOffset = 100;
    // Depends on the hiding above having been done: two active cells go to -100 and 100, a single
    // one to 0.
    if (goldItem) goldItem->node()->rect().anchoredPosition.x = both ? -kCellOffset : 0;
    if (gdpItem) gdpItem->node()->rect().anchoredPosition.x = both ? kCellOffset : 0;
    AdsSwitchConfig::SetBanner(bannerAd);
}

void UIOfflineRevenue::SetButtons(bool interactable) {
    for (auto* b : {receiveBtn, adsReceiveBtn})
        if (b) b->SetInteractable(interactable);
}

void UIOfflineRevenue::NormalCollect() {
    if (locked_) return;
    // Locking first makes a second press, or a video reward that arrives late, do nothing.
    locked_ = true;
    SetButtons(false);
    // Must come before Close, since the flight starts from the position of a cell in this window.
    // Paying leaves the offered amounts in the model, so Fly can still tell which kind was paid.
    if (OfflineRevenueController::Instance().NormalReward()) Fly();
    Close();
}

// Does not take the lock yet: until the video is rewarded the player may still collect the plain
// amount. Only the buttons are switched off meanwhile.
void UIOfflineRevenue::VideoCollect() {
    if (locked_) return;
    SetButtons(false);
    Framework::Timer::Cancel(adsOfflineRevenueTimer);
    // Gives the buttons back after 3 seconds even when neither a reward nor a failure has been
    // reported. A new press cancels the earlier timer, so only the latest one counts.
    adsOfflineRevenueTimer = Framework::TimerExtensions::AttachTimer(this, kReEnableSeconds, [this] {
        adsOfflineRevenueTimer.reset();
        if (!locked_) SetButtons(true);
    });
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 17);
    engine::Handle<engine::Component> self(this);
    AdsSystem::Entry().ShowAds(AdsType::OfflineRevenue, [this, self] {
        // The window may be destroyed while the video plays, so the handle has to be tested before
        // any member is read.
        if (!self || locked_) return;
        locked_ = true;  // the video reward is this showing's collect
        SetButtons(false);
        Framework::Timer::Cancel(adsOfflineRevenueTimer);
        if (doubleRootGo) doubleRootGo->SetActive(true);
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 18);
        SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::OfflineRevenue);
        // While doubleTimer is set, a watched video is still unpaid, and OnClosed relies on that.
        // It is therefore cleared before PayDouble and Close, so that the closing does not try to
        // pay again.
        doubleTimer = Framework::TimerExtensions::AttachTimer(this, kDoubleImageSeconds, [this] {
            doubleTimer.reset();
            if (doubleRootGo) doubleRootGo->SetActive(false);
            PayDouble();
            Close();
        });
    });
}

void UIOfflineRevenue::PayDouble() {
    if (OfflineRevenueController::Instance().AdsReward()) Fly();
}

void UIOfflineRevenue::OnAdsPlayFailed(AdsType type) {
    // The event carries failures of other ad places as well. Once locked, the choice is made and
    // the buttons stay off.
    if (type != AdsType::OfflineRevenue || locked_) return;
    SetButtons(true);
    AdsSwitchConfig::ResetForceVideo(receiveBtn, [this] { NormalCollect(); });
}

void UIOfflineRevenue::Fly() {
    const auto* model = OfflineRevenueController::Instance().offlineRevenueModel.get();
    auto* fx = Framework::FXManager::Instance();
    if (!model || !fx) return;
    // One flight at most, with gold going first.
    if (model->OfflineGold() > 0) {
        if (goldItem) fx->DoFlyGold(goldItem->node()->rect().WorldPosition());
    } else if (model->OfflineGdp() > 0) {
        if (gdpItem) fx->DoFlyGdp(gdpItem->node()->rect().WorldPosition());
    }
}

void UIOfflineRevenue::Close() {
    Framework::UIManager::Instance().CloseUIForms<UIOfflineRevenue>();
    AdsSwitchConfig::CloseBanner(bannerAd);
    // Ends the wait begun in HttpGetOffline, and does so before the hook below makes the talks
    // look again.
    TutorialReports::SetWait(false);
    Framework::StartupHooks::Get().sceneUnlockModelInit();  // the milestone talks look again
}

void UIOfflineRevenue::OnClosed() {
    UIBase::OnClosed();
    Framework::Timer::Cancel(adsOfflineRevenueTimer);
    adsOfflineRevenueTimer.reset();
    // A watched video is paid even when the window goes before its doubled mark ends.
    if (doubleTimer) {
        // The timer is stopped before paying, so its own callback cannot run later on the closed
        // window.
        Framework::Timer::Cancel(doubleTimer);
        doubleTimer.reset();
        PayDouble();
    }
    DestroySelf();
}

}  // namespace Game
