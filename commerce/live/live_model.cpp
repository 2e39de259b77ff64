/*
 * Runs a live on timers and turns the stock into an outcome. The constructor reads the tuning
 * values and text lines from the configuration; StartLive fixes the success rate and starts four
 * timers, whose callbacks push the countdown, the anchor's lines, comments and viewers to the live
 * window if there is one. When the live timer ends, EndLive stops them and CalculateSpecialtyGold
 * writes the result into pending, where it waits for the controller to pay it. FromSave takes that
 * last step directly for a live that was cut short.
 */
#include "commerce/live/live_model.h"

#include <algorithm>
#include <cmath>

#include "commerce/live/live_controller.h"
#include "commerce/live/ui_live.h"
#include "commerce/live/ui_live_result.h"
#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/ui/object_pool.h"
#include "framework/float_tools.h"
#include "framework/media/audio_manager.h"
#include "framework/random_util.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/sdk_tool.h"
#include "supervisors/charms/rune_reports.h"
#include "supervisors/supervisor_controller.h"

namespace Game {

using TolvaneConfig::LinesType;

// RiskTemplates and LiveGeneralDefine point into the config tables, so those must outlive the
// model. Without a Live row the header's defaults stay, such as 60 seconds.
LiveModel::LiveModel() {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (t) {
        for (const auto& row : t->Risk) RiskTemplates.push_back(&row);
        LiveGeneralDefine = t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::Live);
        if (const auto* p = t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::ReduceProbability))
            reduceProbability = p->Float_Arg0;
    }
    if (const auto* g = LiveGeneralDefine) {
        successLines = g->String_Arg0;
        failureLines = g->String_Arg1;
        // At least 1, as the countdown bar divides by liveTime and the GDP by goldToGdp.
        liveTime = std::max(1, g->Int_Arg0);
        goldToGdp = std::max(1, g->Int_Arg1);
        leftTimeLimit = g->Int_Arg2;
        liveNumDefine = g->Int_Arg3;
        startPeopleRangeValue = g->RangeInt_Arg0;
        addPeopleRangeIntValue = g->RangeInt_Arg1;
        barrageInterTime = g->RangeFloat_Arg0;
        enterLiveRoomTime = g->RangeFloat_Arg1;
        liveLinesInterTime = g->Float_Arg0;
        LiveLinesWaitTime = g->Float_Arg1;
        successRate = g->Float_Arg2;
    }
    auto& tool = TolvaneConfig::ConfigTool::Instance();
    colorLines = tool.GetLinesByType(LinesType::Color);
    usrNameLines = tool.GetLinesByType(LinesType::UsrName);
    barrageLines = tool.GetLinesByType(LinesType::Barrage);
    supervisorLines = tool.GetLinesByType(LinesType::Live);
    LiveSpecLines = tool.GetLinesByType(LinesType::LiveSpecialty);
}

LiveModel::~LiveModel() { CancelTimers(); }

LiveSave LiveModel::ToSave() const {
    LiveSave save;
    save.supervisorId = supervisorId;
    save.liveNumStorage = liveNumStorage;
    save.hasPending = hasPending;
    save.pending = pending;
    save.hasRunning = running;
    save.runningLive = {curRiskId, CurRiskValue, runningPrices};
    return save;
}

void LiveModel::FromSave(const LiveSave& save, const std::map<int, Specialty>* stock) {
    supervisorId = save.supervisorId;
    liveNumStorage = std::max(0, save.liveNumStorage);
    hasPending = save.hasPending;
    pending = save.pending;
    // A waiting result wins over a running live, since settling would overwrite pending; without
    // the stock there is nothing to sell.
    if (!save.hasRunning || hasPending || !stock) return;
    curRiskId = save.runningLive.riskId;
    CurRiskValue = save.runningLive.riskValue;
    // It sells what it was selling, at the prices it started with.
    std::map<int, Specialty> selling;
    // Goods whose id was not in stock at the start have no saved price and stay unsold; goods that
    // are gone are skipped. The counts are those of the stock now.
    for (const auto& [id, price] : save.runningLive.prices) {
        auto it = stock->find(id);
        if (it == stock->end()) continue;
        selling[id] = it->second;
        selling[id].Price = price;
    }
    // The rate is the saved one but the draw is new. The guaranteed lives apply here too, since
    // liveNumStorage goes up at settling, not at the start.
    CalculateSpecialtyGold(selling, Framework::RandomUtil::RandomFloat(0.f, 1.f));
}

// Asks for a default while the id is -1 and keeps the first one found, so the answer can change
// once a supervisor is unlocked.
int LiveModel::GetSupervisorId() {
    if (supervisorId == -1 && LiveController::HasInstance())
        supervisorId = LiveController::Instance().GetDefaultSupervisor();
    return supervisorId;
}

const TolvaneConfig::RiskDefine* LiveModel::GetRiskTemplateById(int riskId) const {
    for (const auto* row : RiskTemplates)
        if (row->id == riskId) return row;
    return nullptr;
}

std::string LiveModel::PickLine(const std::vector<const TolvaneConfig::LinesDefine*>& lines) const {
    if (lines.empty()) return {};
    return lines[static_cast<std::size_t>(Framework::RandomUtil::RandomInt(0, static_cast<int>(lines.size())))]
        ->LineEntry;
}

// Expects the controller to have checked the strategy and any waiting result. Old timers are
// cancelled first, or two sets would run side by side.
void LiveModel::StartLive() {
    CancelTimers();
    SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::Ecom);
    running = true;
    runningPrices.clear();
    // Taken for the save: a live settled after a restart sells these ids at these prices, whatever
    // the stock's prices have become.
    if (auto* stock = LiveController::StockRecord())
        for (const auto& [id, item] : *stock) runningPrices[id] = item.Price;
    const auto* risk = GetRiskTemplateById(curRiskId);
    const float r = risk ? Framework::RandomUtil::RandomFloat(risk->RiskDegree.Min, risk->RiskDegree.Max) : 0.f;
    float bonus = 0;
    if (SupervisorController::HasInstance())
        if (auto* s = SupervisorController::Instance().GetSupervisor(GetSupervisorId())) bonus = s->EComRisk();
    // A strategy draw of 0.6 and an anchor bonus of 0.15 give 0.75; 0.9 and 0.2 stop at 1.
    CurRiskValue = std::min(r + bonus, 1.0f);
    curValue = Framework::RandomUtil::RandomInt(startPeopleRangeValue.Min,
                                                std::max(startPeopleRangeValue.Min + 1, startPeopleRangeValue.Max));
    superList = Framework::RandomUtil::GetListItems(supervisorLines, liveTime);
    superListIndex = 1;
    timeUpdate = liveTime;
    // The live timer also runs its second action once more as it ends, just before EndLive.
    startLiveTimer = timers_.Add(Framework::Timer::RegisterInterval(
        static_cast<float>(liveTime), [this] { EndLive(); }, 1.0f, [this] { OnLiveInterComplete(); }));
    liveLinesTimer = timers_.Add(Framework::Timer::RegisterInterval(static_cast<float>(liveTime), nullptr,
                                                                    std::max(0.1f, liveLinesInterTime),
                                                                    [this] { OnSupervisorLineInterComplete(); }));
    StartSendBarrage();
    StartEnterLive();
}

void LiveModel::OnLiveInterComplete() {
    const float left = startLiveTimer ? startLiveTimer->GetTimeRemaining() : 0.f;
    // The small deduction keeps timer imprecision from showing a second too many: 59.00005 left
    // reads as 59 instead of 60.
    timeUpdate = static_cast<int>(std::ceil(left - 1e-4f));
    const bool change = timeUpdate <= leftTimeLimit;
    if (change && running) Framework::UIHooks::PlayShortSound("counter");
    if (auto* w = LiveController::Instance().uiLive.Get())
        w->RefreshTime(liveTime > 0 ? left / static_cast<float>(liveTime) : 0.f, timeUpdate, change);
}

void LiveModel::OnSupervisorLineInterComplete() {
    if (superListIndex >= static_cast<int>(superList.size())) return;
    if (auto* w = LiveController::Instance().uiLive.Get())
        w->RefreshDialogueTxt(*superList[static_cast<std::size_t>(superListIndex)]);
    ++superListIndex;
}

void LiveModel::StartSendBarrage() {
    // A one-shot timer whose callback first registers the next with a new random delay of at least
    // 0.1 seconds; the chain ends when CancelTimers cancels the waiting one.
    barrageTimer = timers_.Add(Framework::Timer::Register(
        std::max(0.1f, Framework::RandomUtil::RandomFloat(barrageInterTime.Min, barrageInterTime.Max)), [this] {
            StartSendBarrage();
            const std::string line = PickLine(barrageLines), name = PickLine(usrNameLines),
                              color = PickLine(colorLines);
            const int add = Framework::RandomUtil::RandomInt(
                addPeopleRangeIntValue.Min, std::max(addPeopleRangeIntValue.Min + 1, addPeopleRangeIntValue.Max));
            if (auto* w = LiveController::Instance().uiLive.Get()) {
                w->SendBarrage(name, line, color.empty() ? "#ffffff" : color);
                w->RefreshPeopleNumber(curValue, curValue + add);
            }
            curValue += add;
        }));
}

void LiveModel::StartEnterLive() {
    enterLiveRoomTimer = timers_.Add(Framework::Timer::Register(
        std::max(0.1f, Framework::RandomUtil::RandomFloat(enterLiveRoomTime.Min, enterLiveRoomTime.Max)), [this] {
            StartEnterLive();
            if (auto* w = LiveController::Instance().uiLive.Get()) w->EnterLive(PickLine(usrNameLines));
        }));
}

// Loops over pointers to the members, so the reset empties the members themselves. With
// startLiveTimer empty, OnLiveInterComplete reads 0 seconds left.
void LiveModel::CancelTimers() {
    for (auto* t : {&barrageTimer, &enterLiveRoomTimer, &startLiveTimer, &liveLinesTimer}) {
        Framework::Timer::Cancel(*t);
        t->reset();
    }
}

void LiveModel::TimerPause() {
    for (auto* t : {&barrageTimer, &enterLiveRoomTimer, &startLiveTimer, &liveLinesTimer}) Framework::Timer::Pause(*t);
}

void LiveModel::TimerResume() {
    for (auto* t : {&barrageTimer, &enterLiveRoomTimer, &startLiveTimer, &liveLinesTimer}) Framework::Timer::Resume(*t);
}

void LiveModel::EndLive() {
    // The timer that calls this is among those cancelled; keep it alive until we return.
    auto keep = startLiveTimer;
    CancelTimers();
    // Left set, the save written after the payout would still list this live as under way, and the
    // next start would settle it again.
    running = false;
    auto& ui = Framework::UIManager::Instance();
    ui.CloseUIForms(std::string(UILive::kUIName));
    if (auto* audio = Framework::AudioManager::Instance()) audio->ChangeMainMusic();
    if (auto* comments = engine::Pools::Get(UILive::kBarragePool)) comments->DespawnAll();
    std::map<int, Specialty> stock;
    if (auto* record = LiveController::StockRecord()) stock = *record;
    const std::string text = CalculateSpecialtyGold(stock, Framework::RandomUtil::RandomFloat(0.f, 1.f));
    // The result is saved before it is shown: quitting on the result window keeps it for later.
    LiveController::Instance().SaveData();
    ui.ShowUIForms<UILiveResult>(text);
}

// Relies on curRiskId and CurRiskValue being set. It leaves the stock alone: the counts sold are
// noted in the result, and Receive takes them out.
std::string LiveModel::CalculateSpecialtyGold(const std::map<int, Specialty>& stock, float draw) {
    // With a rate of 0.7 and a reduceProbability of 0.1, a draw of 0.55 succeeds and one of 0.65
    // fails.
    bool result = draw < CurRiskValue - reduceProbability;
    // With liveNumDefine at 3 the first three lives succeed whatever the draw; a live that would
    // have succeeded anyway uses one up too.
    if (liveNumStorage < liveNumDefine) {
        ++liveNumStorage;
        result = true;
    }
    if (CurRiskValue > successRate) result = true;
    LivePending p;
    p.liveResult = result;
    p.curGold = TokenNum(0);
    p.curLossGold = TokenNum(0);
    p.curGdp = TokenNum(0);
    const auto* risk = GetRiskTemplateById(curRiskId);
    const float lift = result && risk ? risk->IncreaseRevenue : 0.f;
    const float bonus = ClaimedRuneReward(kLiveRune);
    const int failureShare = risk ? std::clamp(risk->failure, 0, 100) : 0;
    for (const auto& [id, item] : stock) {
        if (item.Num <= 0) continue;
        p.sold[id] = item.Num;
        if (result) {
            // 5 pieces at 10 each, with a lift of 0.2 and a bonus of 0.1, give 50 * 1.3 = 65.
            p.curGold = p.curGold + (item.Price * item.Num) * (bonus + (lift + 1));
        } else {
            // A failed live still sells `failure` percent of the item's value, never more than it cost.
            const TokenNum cost = item.PurchasePrice * item.Num;
            // For 5 pieces at price 10 and cost 8 with failure 30, the share is 15 against a cost
            // of 40, so 25 is lost; with failure 100 the share of 50 is cut to 40 and nothing is
            // lost.
            TokenNum share = (item.Price * item.Num) * (static_cast<float>(failureShare) / 100.f);
            if (share > cost) share = cost;
            p.curLossGold = p.curLossGold + (cost - share);
            p.curGold = p.curGold + share;
        }
    }
    if (result) {
        p.curGdp = p.curGold / goldToGdp;
        if (risk) {
            // Props are copies of the strategy's rewards, scaled by the claimed charm.
            const int factor = RuneClaimed(kLiveRune) ? static_cast<int>(ClaimedRuneReward(kLiveRune)) : 1;
            // A claimed bonus of 2.5 is cut to factor 2, so 3 props become 6; 0.3 is cut to 0 and
            // raised to 1, which leaves 3.
            for (const auto& item : Framework::RandomUtil::GetListItems(risk->PropReward, risk->PropRewardNum)) {
                p.propIds.push_back(item.ItemID);
                p.propNums.push_back(item.ItemNumber * std::max(1, factor));
            }
        }
    }
    pending = p;
    hasPending = true;
    return (result ? p.curGold : p.curLossGold).TokenCountText();
}

// Adds to the success rate despite the name: 0.6 and 0.1 give 0.7, capped at 1. The change reaches
// the save with the next SaveData.
float LiveModel::ReduceRisk(float value) {
    CurRiskValue = std::min(CurRiskValue + value, 1.0f);
    return CurRiskValue;
}

std::string LiveModel::GetCurrentRisk() const { return Framework::FloatTools::StandardizedPercentValue(CurRiskValue); }

}  // namespace Game
