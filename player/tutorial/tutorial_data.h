#pragma once
// The saved documents of the new-player guide: the progress of the current chain ("TutorialData")
// and the guide steps already reported to the game server's statistics ("StepData").
#include <map>

#include "engine/json/json_members.h"

namespace Game {

struct TutorialData {
    int curID = -1;        // the current TutorialConfig row; -1 when none was ever set
    int finishCount = 0;   // completions of the current step so far
    bool isFinish = true;  // no strong chain is running
    bool weakGuideFinish = false;

    JSON_MEMBERS(TutorialData, curID, finishCount, isFinish, weakGuideFinish)
};

struct StepData {
    std::map<int, int> stepDic;  // step id -> module id

    bool ContainsKey(int key) const { return stepDic.count(key) > 0; }
    void AddKeyToDic(int key, int value) { stepDic.emplace(key, value); }

    JSON_MEMBERS(StepData, stepDic)
};

}  // namespace Game
