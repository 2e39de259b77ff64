#pragma once
// The lucky draw's data: the LuckDraw rows, the prize of every wheel slot, the drawn prize, the
// ticket videos left today (server counter 11) and the draws since the last forced video.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/records_daily.h"
#include "config/records_shared.h"
#include "framework/event_center.h"

namespace Game {

class LuckDrawModel {
public:
    using Items = std::vector<TolvaneConfig::RewardItem>;

    // Reads the table and the red-dot row, lights the dot by the tickets held and listens for
    // ticket changes. Asking the server for counter 11 is the controller's job.
    LuckDrawModel();

    int LuckDrawCount = 0;
    std::vector<TolvaneConfig::LuckDrawDefine> luckDrawCfgLst;
    Items rewardItemLst;
    Items randomRewardItemLst;        // the prize of each slot, in slot order
    Items luckDrawDoneRewardItemLst;  // the drawn prize (one entry)
    std::vector<int> probabilityArray;
    int index = 0;  // the prize position picked last in a row of several
    int rewardID = 0;
    int luckDrawPos = 0;
    int NumberOfDrawsAvailable = 0;
    std::string _fullPath;
    // The draws of [a, b), b excluded (the game's shared random; tests put in their own).
    std::function<int(int a, int b)> randomInt;

    // Deals one prize per row onto `slotCount` slots at random (randomRewardItemLst).
    void InitLuckDrawData(int slotCount);
    void GetProbability();
    // Draws a row by weight and finds its slot; 0 and nothing changed when the weights end
    // before the drawn number.
    int GetRandPersonalityType();
    void SetRewardItemData();

    // The reply to "uses of counter 11 left": taken only from a successful reply.
    void SetTodayGet(const std::optional<std::string>& webRequestData);
    // The reply to spending counter 11: true when the spend was granted with a valid token.
    bool GetTimeRecordByAdsRespond(const std::optional<std::string>& webRequestData);
    void CheckTicketsCount();

private:
    Framework::ListenerScope listeners_;
};

}  // namespace Game
