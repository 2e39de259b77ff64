/*
 * Turns the gift pack table into windows of the day, lets PlanGiftPacks pick the pack, and shows
 * or closes the floating button at once or by a timer. The picked row id stays in
 * UIGiftController, and UIGiftPacks reads it on a refresh to fill its reward cells and countdown.
 * A tap on the video button leads through AdsSystem to Claim, which credits the wallet, shows the
 * pop-up, closes both forms and records the moment in GiftPacksController. CalcTimeInterval reads
 * that moment back, so a later planning in the same window does not offer the pack again.
 */
#include "daily/gift_packs/gift_packs.h"

#include <chrono>
#include <cmath>

#include "config/config_helper.h"
#include "daily/gift_packs/gift_schedule.h"
#include "daily/tasks/task_report.h"
#include "engine/core/node.h"
#include "framework/game_enter_controller.h"
#include "framework/local_clock.h"
#include "framework/system_control.h"
#include "framework/time_util.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/clock_documents.h"
#include "player/rewards/ui_item.h"
#include "player/stage_property_system.h"
#include "player/time_system.h"
#include "supervisors/charms/rune_reports.h"
#include "supervisors/charms/ui_rune_controller.h"
#include "village/village_hooks.h"

namespace Game {
namespace {

using Framework::EventMsgType;
using Framework::UIManager;

// Charm 2, whose progress a claimed pack advances.
constexpr int kGiftCharm = 2;

const TolvaneConfig::GiftPacksDefine* Row(int id) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    return tables ? tables->GetGiftPacksByid(id) : nullptr;
}

// Reads an hour and minute pair starting at index `hour`: 0 is the start of the window, 2 its end.
// A row of {12, 30, 14, 0} gives 12 * 3600 + 30 * 60 = 45000 for 0 and 50400 for 2. A missing row
// or too short a list gives 0.
float Seconds(const TolvaneConfig::GiftPacksDefine* row, std::size_t hour) {
    if (!row || row->time.size() < hour + 2) return 0;
    return row->time[hour] * 3600 + row->time[hour + 1] * 60;
}

}  // namespace

// ---- schedule ----

UIGiftController::~UIGiftController() = default;

float UIGiftController::GetStartTimeByID(int rowId) const { return Seconds(Row(rowId), 0); }
float UIGiftController::GetEndTimeByID(int rowId) const { return Seconds(Row(rowId), 2); }

std::vector<GiftWindow> UIGiftController::Windows() {
    std::vector<GiftWindow> windows;
    auto& self = Instance();
    // Table ids run from 1 to 3. A row that is missing becomes a window from 0 to 0, and no moment
    // falls inside that.
    for (int rowId = 1; rowId <= 3; ++rowId)
        windows.push_back(
            {rowId, static_cast<int>(self.GetStartTimeByID(rowId)), static_cast<int>(self.GetEndTimeByID(rowId))});
    return windows;
}

void UIGiftController::Init() {
    const auto* enter = Framework::GameEnterController::Existing();
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* delay = tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::UIGiftPacks) : nullptr;
    // On a first entry the planning waits Int_Arg0 seconds; without that config row, or on later
    // entries, it runs straight away. The waiting timer shares `timer` with the open and close
    // timer, so one pending step exists at a time.
    if (enter && enter->IsFirst && delay) {
        Framework::Timer::Cancel(timer);
        timer = timers_.Add(
            Framework::Timer::Register(static_cast<float>(delay->Int_Arg0), [this] { CalcTimeInterval(); }));
    } else {
        CalcTimeInterval();
    }
    // Cleared first, so that a second Init does not leave DayRefresh registered twice.
    listeners_.Clear();
    listeners_.Add(EventMsgType::NextDayNotify, Framework::CallBack<>(this, &UIGiftController::DayRefresh));
}

void UIGiftController::CalcTimeInterval() {
    Framework::Timer::Cancel(timer);
    timer.reset();
    // The last claim: this run's, else the one the clock kept from an earlier run.
    std::optional<Framework::LocalTime> last = GiftPacksController::Instance().getGiftPacks;
    if (auto* clock = Framework::SystemControl::Get<TimeSystem>(); !last && clock) {
        const auto kept = clock->GetGiftTime().GetGiftPacksTime;
        // MinDateTime is the mark for "no claim kept" that DayRefresh writes; it must not reach
        // the planner as a real claim.
        if (kept != MinDateTime()) last = kept;
    }
    const GiftPlan plan = PlanGiftPacks(Windows(), Framework::LocalClock::Now(), last);
    // With nothing to plan, the previous id stays as it was and no form is opened or closed.
    if (plan.id == 0) return;
    id = plan.id;
    // Must come before the timer below is made: GiftPacksSetActive cancels `timer`, so in the
    // other order it would cancel the closing timer just registered.
    if (plan.openNow) GiftPacksSetActive(true);
    if (plan.timerSeconds > 0) {
        const bool opens = plan.timerOpens;
        timer = timers_.Add(Framework::Timer::Register(static_cast<float>(plan.timerSeconds),
                                                       [this, opens] { GiftPacksSetActive(opens); }));
    }
}

void UIGiftController::GiftPacksSetActive(bool isActive) {
    Framework::Timer::Cancel(timer);
    timer.reset();
    if (isActive)
        UIManager::Instance().ShowUIForms<UIGift>();
    else
        UIManager::Instance().CloseUIForms<UIGift>();
}

// Wipes the kept claim when the day changes. It does not plan again and leaves getGiftPacks, this
// run's claim, in place; the planner compares that one with today's window start.
void UIGiftController::DayRefresh() {
    if (auto* clock = Framework::SystemControl::Get<TimeSystem>())
        clock->GetGiftTime().GetGiftPacksTime = MinDateTime();
}

// ---- the gift button ----

void UIGift::BindMembers(Framework::UIBinder& b) { b.Bind(btnGiftPacks, "btnGiftPacks"); }

void UIGift::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(btnGiftPacks, [] { UIManager::Instance().ShowUIForms<UIGiftPacks>(); });
}

// ---- the pack's window ----

void UIGiftPacks::BindMembers(Framework::UIBinder& b) {
    b.Bind(titleTxt, "titleTxt");
    b.Bind(desTxt, "desTxt");
    b.Bind(timerTxt, "timerTxt");
    b.Bind(timeTxt, "timeTxt");
    b.Bind(giftItem1, "giftItem1");
    b.Bind(giftItem2, "giftItem2");
    b.Bind(giftItem3, "giftItem3");
    b.Bind(adsReceiveBtn, "adsReceiveBtn");
    b.Bind(closeBtn, "closeBtn");
    b.Bind(BgImage, "BgImage");
}

void UIGiftPacks::Awake() {
    UIBase::Awake();
    ratio = 1;
    Framework::UIUtils::ButtonAddListener(closeBtn, [] { UIManager::Instance().CloseUIForms<UIGiftPacks>(); });
    Framework::UIUtils::ButtonAddListener(adsReceiveBtn, [this] { OnAdsReceiveBtnClicked(); });
    // The failure event carries the ad type and is heard for other ads too, hence the type check
    // in the handler.
    listeners_.Add(EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &UIGiftPacks::OnGiftPackageAdPlayFailed));
}

void UIGiftPacks::OnDestroy() { listeners_.Clear(); }

void UIGiftPacks::Refresh() { SetGiftPacksView(); }

void UIGiftPacks::SetGiftPacksView() {
    // Points into the config table, not to a copy. When the row is missing it becomes null, and
    // Update and Claim then do nothing.
    GiftData = Row(UIGiftController::Instance().id);
    if (!GiftData) return;
    if (timeTxt) timeTxt->text = GiftData->timeStr;
    Update();
    // The gift-pack charm, once claimed, multiplies the pack.
    ratio = UIRuneController::Instance().Bonus(UIRuneModel::Rune::TuiFeiYiJiuBaoFuFu);
    // The list is rebuilt on each refresh; without the clear, a reopened window would add the same
    // rewards a second time.
    tmpRewards.clear();
    // Fractions are dropped after scaling: 5 pieces at a ratio of 1.5 give 7.5 and show as 7.
    for (const auto& r : GiftData->rewardList)
        tmpRewards.push_back({r.ItemID, static_cast<int>(std::trunc(r.ItemNumber * ratio))});
    UIItem* cells[] = {giftItem1, giftItem2, giftItem3};
    // A pack with two rewards hides the third cell; cells the form does not have are skipped.
    for (std::size_t i = 0; i < 3; ++i) {
        if (!cells[i]) continue;
        cells[i]->node()->SetActive(i < tmpRewards.size());
        if (i < tmpRewards.size()) cells[i]->ItemSetRewardNoIncome(tmpRewards[i]);
    }
}

void UIGiftPacks::Update() {
    // The line under the rewards counts down this pack's own window (the header shows its hours).
    if (!GiftData || !timerTxt) return;
    using namespace std::chrono;
    const Framework::LocalTime now = Framework::LocalClock::Now();
    const double sinceMidnight = duration<double>(now - floor<days>(now)).count();
    // Rounded up so that the last part of a second still counts: with an end at 50400 and 50399.2
    // seconds gone, 0.8 becomes 1. From the end on, the value is 0 or less and the line is
    // emptied.
    const int left = static_cast<int>(std::ceil(Seconds(GiftData, 2) - sinceMidnight));
    timerTxt->text = left > 0 ? "剩余时间 " + Framework::TimeUtil::ConvertToHMSAcrossDay(left) : "";
}

void UIGiftPacks::OnAdsReceiveBtnClicked() {
    // Blocks further taps while the video is being requested; OnGiftPackageAdPlayFailed allows
    // them again.
    if (adsReceiveBtn) adsReceiveBtn->PauseClick();
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 39);
    // The video can outlast this window, so the callback holds a handle and claims nothing if the
    // window is gone by then.
    engine::Handle<UIGiftPacks> self(this);
    AdsSystem::Entry().ShowAds(AdsType::GiftPacks, [self] {
        if (auto* w = self.Get()) w->Claim();
    });
}

void UIGiftPacks::OnGiftPackageAdPlayFailed(AdsType adsType) {
    if (adsType == AdsType::GiftPacks && adsReceiveBtn) adsReceiveBtn->AllowClick();
}

void UIGiftPacks::Claim() {
    if (!GiftData) return;
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 40);
    SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::DailyGift);
    SDKTool::OnPropOutPutEvent("早中晚礼包获得道具/广告双倍", GiftData->rewardList);
    // The wallet gets the table's amounts together with the ratio, while the pop-up gets the
    // amounts already scaled. Passing tmpRewards here with the ratio would apply the charm twice.
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>())
        wallet->AddItemMultiple(GiftData->rewardList, ratio);
    // The pop-up needs its own copy of the list, since the window that owns tmpRewards is closed
    // just below.
    UIShowRewardsDataBase::New<GiftPacksRewards>(std::make_shared<UIShowRewardsDataBase::Items>(tmpRewards));
    UIShowRewardsController::Instance().ShowForm(false);
    UIManager::Instance().CloseUIForms<UIGiftPacks>();
    UIManager::Instance().CloseUIForms<UIGift>();
    // From here on CalcTimeInterval prefers this moment to the one kept by the clock.
    GiftPacksController::Instance().getGiftPacks = Framework::LocalClock::Now();
    ReportTask(static_cast<int>(TolvaneConfig::TaskType::ReceiveParcel));
    ReportRune(kGiftCharm, 1);
}

void GiftPacksRewards::CloseCallback() {
    if (RewardItems) FlyRewards(*RewardItems);
}

}  // namespace Game
