/*
 * Runs the spin of the wheel, the offer of its prize and the cooldown of the ticket video.
 * StartLuckDraw moves the highlight frame by frame until LuckDrawEnd, which plays the highlight
 * clip and then has GetRewards show the pop-up; AfterClaim deals a new wheel. Prizes and video
 * tickets are first stored as pending grants, whose ids are held here until the pop-up or the
 * wallet takes over. The view may be gone at many of these points, so it is fetched through a
 * handle and checked before use.
 */
#include "daily/lucky_draw/luck_draw_controller.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "daily/lucky_draw/luck_draw_show_rewards.h"
#include "daily/lucky_draw/ui_luck_draw.h"
#include "daily/tasks/task_report.h"
#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/core/task.h"
#include "framework/encrypt_tool.h"
#include "framework/event_center.h"
#include "framework/local_clock.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/net/http_system.h"
#include "player/net/server_port.h"
#include "player/net/time_record.h"
#include "player/player_system.h"
#include "player/rewards/pending_grants.h"
#include "player/stage_property_system.h"
#include "village/village_hooks.h"

namespace Game {
namespace {

constexpr int kCounter = static_cast<int>(TimeRecord::LuckyDraw);

bool WindowActive(UILuckDraw* w) { return w && w->node()->ActiveInHierarchy(); }

// When the ticket video's cooldown ends, on the local wall clock in ms.
constexpr const char* kCooldownKey = "LuckDrawVideoCooldownEnd";

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Framework::LocalClock::Now().time_since_epoch())
        .count();
}

}  // namespace

LuckDrawController::~LuckDrawController() = default;

UILuckDraw* LuckDrawController::view() const { return uiLuckDraw.Get(); }

void LuckDrawController::Init() {
    // True means that no cooldown is running, the reverse of what the name suggests;
    // StartTicketCooldown sets it to false for the time of the wait.
    isCountDown = true;
    timer = originTimer;
    luckDrawModel = std::make_unique<LuckDrawModel>();
    raffleRewardLst.clear();
    adsCfg = AdsSystem::Entry().GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType::LuckDraw);
    RequestDrawsLeft();
    // The ticket video's cooldown runs on across a restart.
    if (engine::Prefs::HasKey(kCooldownKey)) {
        const std::int64_t left = std::atoll(engine::Prefs::GetString(kCooldownKey).c_str()) - NowMs();
        if (left > 0)
            StartTicketCooldown(static_cast<int>((left + 999) / 1000));
        else
            engine::Prefs::DeleteKey(kCooldownKey);
    }
}

int LuckDrawController::TicketItemID() const { return adsCfg ? static_cast<int>(adsCfg->Arg1) : 0; }

// The form's own slot count comes first; without a form, the size of the last deal stands in for
// it.
int LuckDrawController::SlotCount() const {
    if (auto* w = view()) return w->SlotCount();
    return luckDrawModel ? static_cast<int>(luckDrawModel->randomRewardItemLst.size()) : 0;
}

void LuckDrawController::RequestDrawsLeft() {
    const std::string address =
        ServerPort::Address(TolvaneConfig::RequestType::TimeRecord) + "?index=" + std::to_string(kCounter);
    engine::Jobs::Start(HttpSystem::Instance().AsyncGet(address, [](const std::optional<std::string>& reply) {
        // Goes through Instance() rather than a captured pointer, because the reply arrives later.
        auto& self = Instance();
        if (!self.luckDrawModel) return;
        self.luckDrawModel->SetTodayGet(reply);
        // During a cooldown the number is stored but not drawn; the end of the cooldown refreshes
        // the view.
        if (auto* w = self.view(); WindowActive(w) && self.isCountDown) w->RefreshLuckyNum();
    }));
}

void LuckDrawController::StartLuckDraw(float dt) {
    UILuckDraw* w = view();
    const int slots = SlotCount();
    if (!w || slots <= 0 || !luckDrawModel) return;
    // Time is gathered at 1.3 times its real pace, so a `timer` of 0.3 means a step about every
    // 0.23 seconds.
    runTime += dt * 1.3f;
    if (runTime <= timer) return;
    Framework::UIHooks::PlayShortSound("ui_luckdraw_1");
    w->SelectBGSetParent(index);
    // `timer` changes once per step, by the length of that frame. With frames of 0.02 it falls
    // from 0.3 to 0.28, 0.26 and so on down to timeInterval (0.1) in passes 0 and 1, then grows
    // again up to 0.3 in the last pass.
    if (curRound <= 1)
        timer = std::max(timer - dt, timeInterval);
    else
        timer = std::min(timer + dt, 3 * timeInterval);
    // luckDrawPos must be set before the highlight gets here, as the spin ends on the match of
    // slot and pass.
    if (curRound == allRound && index == luckDrawModel->luckDrawPos) LuckDrawEnd();
    if (++index >= slots) {
        index = 0;
        ++curRound;
    }
    runTime = 0;
}

void LuckDrawController::LuckDrawEnd() {
    if (luckTimer) return;  // an end already runs
    index = 0;
    isStart = false;
    timer = originTimer;
    // Set together with the end of isStart, so that Busy() stays true through the clip and the
    // pop-up until AfterClaim clears it.
    prizeOffered = true;
    // Stays 0 when the highlight, its animator or the clip is missing, so the pop-up is then not
    // held back for it.
    float length = 0;
    if (UILuckDraw* w = view(); w && w->selectBG) {
        if (auto* anim = w->selectBG->GetComponent<engine::Animator>()) {
            anim->Play(UILuckDraw::kHighlightClip);
            for (const auto& clip : anim->clips())
                if (clip.name == UILuckDraw::kHighlightClip) length = clip.length;
        }
    }
    luckTimer = timers_.Add(Framework::Timer::Register(length, [this] {
        Framework::Timer::Cancel(luckTimer);
        // Must be emptied before the next spin ends, because LuckDrawEnd returns at once while
        // luckTimer is set.
        luckTimer.reset();
        GetRewards();
    }));
}

void LuckDrawController::GetRewards() {
    if (!luckDrawModel) return;
    // The pop-up gets a copy, so a later draw that refills the model's list does not change what
    // is on offer.
    auto items = std::make_shared<LuckDrawModel::Items>(luckDrawModel->luckDrawDoneRewardItemLst);
    ++luckDrawModel->LuckDrawCount;
    auto form = UIShowRewardsDataBase::New<LuckDrawShowRewards>(
        items, ShowRewardsItemType::MiddleReward, adsCfg ? adsCfg->Arg0 : 1.0f, adsCfg ? adsCfg->BtnName0 : "",
        [] { Instance().AfterClaim(false); }, adsCfg ? adsCfg->BtnName1 : "", [] { Instance().AfterClaim(true); },
        [] { SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 23); });
    form->adsType = AdsType::LuckDrawRewards;
    form->title = adsCfg ? adsCfg->Title : "";
    // The id of the kept grant moves to the pop-up and is cleared here, so the next spin starts
    // without one.
    form->pendingId = prizeGrantId;
    prizeGrantId = 0;
    UIShowRewardsController::Instance().ShowForm(false);
    ReportTask(static_cast<int>(TolvaneConfig::TaskType::LuckyDrawCount));
}

// Stores the prize with the same title, ratio and button texts that GetRewards gives the pop-up.
// The prize must already be drawn, since the items come from luckDrawDoneRewardItemLst. The player
// is saved at once rather than at some later save, so the grant does not depend on the run ending
// well.
void LuckDrawController::KeepPrize() {
    if (!luckDrawModel) return;
    PendingGrant grant;
    grant.source = "LuckyDraw";
    grant.title = adsCfg ? adsCfg->Title : "";
    if (adsCfg && !adsCfg->BtnName0.empty()) grant.button = adsCfg->BtnName0;
    grant.adsType = static_cast<int>(AdsType::LuckDrawRewards);
    grant.ratio = adsCfg ? adsCfg->Arg0 : 1.0f;
    grant.doubleButton = adsCfg ? adsCfg->BtnName1 : "";
    for (const auto& item : luckDrawModel->luckDrawDoneRewardItemLst)
        grant.items.push_back({item.ItemID, item.ItemNumber});
    prizeGrantId = PendingGrants::Add(std::move(grant));
    if (auto* player = Framework::SystemControl::Get<PlayerSystem>()) player->SaveData();
}

// Both buttons of the pop-up end here. Clearing prizeOffered makes Busy() false again, and a fresh
// set of prizes is dealt for the next spin.
void LuckDrawController::AfterClaim(bool doubled) {
    if (doubled) SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 24);
    prizeOffered = false;
    if (luckDrawModel) {
        SDKTool::OnPropOutPutEvent(doubled ? "抽奖获得道具/广告双倍" : "抽奖获得道具",
                                   luckDrawModel->luckDrawDoneRewardItemLst);
    }
    if (UILuckDraw* w = view()) {
        w->InitLuckDrawView();
        if (luckDrawModel) luckDrawModel->InitLuckDrawData(w->SlotCount());
        w->ShowWheel();
    } else if (luckDrawModel) {
        // With no form open, SlotCount() reads the size of the current deal; it is evaluated
        // before InitLuckDrawData clears that list, so the new deal has as many slots.
        luckDrawModel->InitLuckDrawData(SlotCount());
    }
}

void LuckDrawController::OnTicketVideoGranted(const std::optional<std::string>& webRequestData) {
    // The model checks the reply and lowers the count of videos left; a reply it rejects leaves no
    // grant behind.
    if (!luckDrawModel || !luckDrawModel->GetTimeRecordByAdsRespond(webRequestData)) return;
    PendingGrant grant;
    grant.source = "LuckyDrawTicket";
    grant.items.push_back({TicketItemID(), adsCfg ? static_cast<int>(adsCfg->Arg2) : 0});
    ticketGrantId = PendingGrants::Add(std::move(grant));
    if (UILuckDraw* w = view()) w->AddCount();
}

void LuckDrawController::OnTicketVideoFailed() {
    PendingGrants::Drop(ticketGrantId);
    ticketGrantId = 0;
}

void LuckDrawController::GetRaffleRewards() {
    raffleRewardLst = {{TicketItemID(), adsCfg ? static_cast<int>(adsCfg->Arg2) : 0}};
    auto items = std::make_shared<LuckDrawModel::Items>(raffleRewardLst);
    UIShowRewardsDataBase::New<RaffleShowRewards>(items);
    UIShowRewardsController::Instance().ShowForm(false);
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddItem(raffleRewardLst);
    // The tickets are in the wallet: the kept ones are settled with it in one save.
    PendingGrants::Take(ticketGrantId);
    ticketGrantId = 0;
    SDKTool::OnPropOutPutEvent("获得抽奖券道具", raffleRewardLst);
    OnIntervalCompleteOfLuckDraw(adsCfg ? static_cast<int>(adsCfg->Arg3) : 0);
}

// Decides between a cooldown and a plain switch-off. With videos left, or with the form not
// showing, a cooldown starts. With the form showing and none left, there is nothing to wait for,
// so the button is turned off without a timer.
void LuckDrawController::OnIntervalCompleteOfLuckDraw(int timeStamp) {
    UILuckDraw* w = view();
    const bool active = WindowActive(w);
    const int left = luckDrawModel ? luckDrawModel->NumberOfDrawsAvailable : 0;
    if (!active || left > 0) {
        StartTicketCooldown(timeStamp);
        if (timeStamp <= 0 || !active) return;
    }
    if (w) w->SetPlayAdsBtnState(false);
}

void LuckDrawController::StartTicketCooldown(int seconds) {
    // One cooldown at a time: an older timer left running would end the new wait too early.
    Framework::Timer::Cancel(luckDrawTimer);
    luckDrawTimer.reset();
    if (seconds <= 0) {
        isCountDown = true;
        return;
    }
    isCountDown = false;
    // The end is saved as a moment, not as a length, so time spent with the game closed counts
    // towards the wait.
    engine::Prefs::SetString(kCooldownKey, std::to_string(NowMs() + std::int64_t{seconds} * 1000));
    luckDrawTimer = timers_.Add(Framework::Timer::RegisterInterval(
        static_cast<float>(seconds),
        [this] {
            isCountDown = true;
            engine::Prefs::DeleteKey(kCooldownKey);
            UILuckDraw* v = view();
            if (WindowActive(v) && luckDrawModel && luckDrawModel->NumberOfDrawsAvailable > 0) {
                v->SetPlayAdsBtnState(true);
                v->RefreshLuckyNum();
            } else if (v) {
                v->SetPlayAdsBtnState(false);
            }
            Framework::Timer::Cancel(luckDrawTimer);
            luckDrawTimer.reset();
        },
        1.0f,
        [this] {
            const float rest = luckDrawTimer ? luckDrawTimer->GetTimeRemaining() : 0;
            // Sent once a second for displays of the countdown, rounded up and not below 0: 12.4
            // seconds left are sent as 13.
            Framework::EventCenter::Broadcast(Framework::EventMsgType::LuckDrawInterval,
                                              static_cast<int>(std::ceil(std::max(rest, 0.0f))));
        }));
}

}  // namespace Game
