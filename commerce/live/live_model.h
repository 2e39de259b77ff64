#pragma once
// The live stream that sells the player's whole specialty stock: the anchor and the guaranteed
// first lives (saved as "LiveSupervisor"), the chosen strategy, the running live's timers and the
// outcome. A live that has ended is kept as a pending result, saved with the anchor, until the
// player receives it; the stock it sold leaves the warehouse only then, together with the payout.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/records_services.h"
#include "config/records_shared.h"
#include "config/records_supervisors.h"
#include "framework/json_util.h"
#include "framework/timer.h"
#include "player/specialty.h"
#include "player/token_num.h"

namespace Game {

// The charm whose progress is the successful lives and whose bonus raises their gold.
inline constexpr int kLiveRune = 1;

// A live that ended and was not received yet.
struct LivePending {
    bool liveResult = false;
    TokenNum curGold, curLossGold, curGdp;
    std::vector<int> propIds, propNums;  // the props drawn on success, already scaled
    std::map<int, int> sold;             // stock id -> count sold
    JSON_MEMBERS(LivePending, liveResult, curGold, curLossGold, curGdp, propIds, propNums, sold)
};

// A live under way: its count is spent, so a quit settles it at the next start.
struct LiveRunning {
    int riskId = -1;
    float riskValue = 0;
    std::map<int, TokenNum> prices;  // stock id -> the selling price the live started with
    JSON_MEMBERS(LiveRunning, riskId, riskValue, prices)
};

struct LiveSave {
    int supervisorId = -1;
    int liveNumStorage = 0;
    bool hasPending = false;
    LivePending pending;
    bool hasRunning = false;
    LiveRunning runningLive;
    JSON_MEMBERS(LiveSave, supervisorId, liveNumStorage, hasPending, pending, hasRunning, runningLive)
};

class LiveModel {
public:
    static constexpr const char* kSaveKey = "LiveSupervisor";

    LiveModel();
    ~LiveModel();

    // Saved.
    int supervisorId = -1;
    int liveNumStorage = 0;
    bool hasPending = false;
    LivePending pending;

    // Configuration.
    std::vector<const TolvaneConfig::RiskDefine*> RiskTemplates;
    const TolvaneConfig::GeneralDefine* LiveGeneralDefine = nullptr;
    std::string successLines, failureLines;
    int liveTime = 60, goldToGdp = 1, leftTimeLimit = 0, liveNumDefine = 0;
    TolvaneConfig::RangeIntValue startPeopleRangeValue, addPeopleRangeIntValue;
    TolvaneConfig::RangeFloatValue barrageInterTime, enterLiveRoomTime;
    float liveLinesInterTime = 4, LiveLinesWaitTime = 2, successRate = 1, reduceProbability = 0;
    std::vector<const TolvaneConfig::LinesDefine*> colorLines, usrNameLines, barrageLines, supervisorLines,
        LiveSpecLines;

    // The running live.
    int curRiskId = -1;
    float CurRiskValue = 0;
    int curValue = 0;
    std::vector<const TolvaneConfig::LinesDefine*> superList;
    int superListIndex = 0;
    int timeUpdate = 0;
    bool running = false;
    std::map<int, TokenNum> runningPrices;  // the stock's selling prices as the live started
    std::shared_ptr<Framework::Timer> startLiveTimer, liveLinesTimer, barrageTimer, enterLiveRoomTimer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it

    LiveSave ToSave() const;
    // A live that was under way when the last run ended is settled over `stock` at once, its
    // outcome kept as the pending result.
    void FromSave(const LiveSave& save, const std::map<int, Specialty>* stock = nullptr);

    // The anchor; a missing one is replaced by the first unlocked supervisor.
    int GetSupervisorId();
    const TolvaneConfig::RiskDefine* GetRiskTemplateById(int riskId) const;

    void StartLive();
    void EndLive();
    // Decides the outcome of the live over `stock` with the success draw `draw` (0..1) into the
    // pending result; returns the amount text the result window shows for gold.
    std::string CalculateSpecialtyGold(const std::map<int, Specialty>& stock, float draw);
    float ReduceRisk(float value);
    std::string GetCurrentRisk() const;
    void TimerPause();
    void TimerResume();
    void CancelTimers();

private:
    void OnLiveInterComplete();
    void OnSupervisorLineInterComplete();
    void StartSendBarrage();
    void StartEnterLive();
    std::string PickLine(const std::vector<const TolvaneConfig::LinesDefine*>& lines) const;
};

}  // namespace Game
