#pragma once
// The egg on the village map and the golden pig that hatches from it. Saved under "Egg": whether the
// egg is shown, whether the pig has hatched, the days of growth confirmed so far and whether today's
// tap (egg) or reward (pig) is used.
#include <string>
#include <vector>

#include "config/records_daily.h"
#include "engine/json/json_members.h"

namespace Game {

struct EggData {
    bool isUnlock = false;
    bool ishatch = false;
    int hatchCount = 0;
    bool isTodayGet = false;
    JSON_MEMBERS(EggData, isUnlock, ishatch, hatchCount, isTodayGet)
};

// What a tap on the egg widget does in the current state.
enum class EggAction {
    Replay,    // today's use is gone: the egg or the pig only plays its animation
    ClaimEgg,  // spends today's counter 5; a granted spend grows the egg by one day
    Hatch,     // the days are reached: the pig hatches, no server call
    ClaimPig,  // spends today's counter 8; a granted spend pays the pig's reward
};

class EggModel {
public:
    EggData eggData;
    int ishatchCount = 0;                            // days needed before hatching (the first Egg row)
    std::vector<TolvaneConfig::RewardItem> rewards;  // the pig's daily reward

    void SetDefine(const TolvaneConfig::EggDefine* define);
    bool CanHatch() const { return !eggData.ishatch && eggData.hatchCount >= ishatchCount; }
    EggAction Action() const;
    // The start-up count of a counter's uses left: none left means today's use is gone.
    void SetTodayGet(int usesLeft) { eggData.isTodayGet = usesLeft <= 0; }

    // The widget's texts and picture for the egg stage.
    static std::string DayLabel(int hatchCount);  // "第一天".."第七天", else empty
    static std::string SkinName(int hatchCount);  // "defaultegg", "day1".."day7"
    std::string ProgressText() const;             // "{days}/{needed}" or "可孵化"
    float ProgressFill() const;                   // 0 when no days are needed
    bool RedDot() const { return !eggData.isTodayGet || CanHatch(); }
};

}  // namespace Game
