/*
 * Holds the wheel's prizes, the odds and the count of ticket videos left. InitLuckDrawData picks
 * one prize per config row and deals them over the slots, after which GetRandPersonalityType can
 * draw a row and turn it into a slot and a prize. That order matters, since the deal also fills
 * the odds. Server replies set or lower the video count, and ticket changes switch the red dot.
 */
#include "daily/lucky_draw/luck_draw_model.h"

#include "config/config_helper.h"
#include "engine/json/json.h"
#include "framework/encrypt_tool.h"
#include "framework/random_util.h"
#include "framework/system_control.h"
#include "player/menu_controller.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/time_record.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"

namespace Game {

using Framework::RandomUtil;

LuckDrawModel::LuckDrawModel() : randomInt(&RandomUtil::RandomInt) {
    if (const auto* tables = TolvaneConfig::ConfigHelper::tableConfig()) luckDrawCfgLst = tables->LuckDraw;
    if (const auto* dot = MenuController::Instance().GetDotCfgByModuleType(TolvaneConfig::ModuleType::LuckyDraw))
        _fullPath = dot->path;
    // Sets the dot once at the start; after this it follows the RaffleChanged event.
    CheckTicketsCount();
    listeners_.Add(Framework::EventMsgType::RaffleChanged,
                   Framework::CallBack<>(this, &LuckDrawModel::CheckTicketsCount));
}

void LuckDrawModel::InitLuckDrawData(int slotCount) {
    rewardItemLst.clear();
    randomRewardItemLst.clear();
    for (const auto& row : luckDrawCfgLst) {
        const int count = static_cast<int>(row.rewardList.size());
        if (count == 0) continue;
        int pick = 0;
        if (count > 1) {
            // A row of several prizes never shows the same one twice running.
            do pick = randomInt(0, count);
            while (pick == index);
            index = pick;
        }
        const auto& reward = row.rewardList[static_cast<std::size_t>(pick)];
        rewardItemLst.push_back({reward.ItemID, reward.ItemNumber});
    }
    // Deals without putting back, so a picked prize fills one slot at most. With 10 prizes and 8
    // slots, two stay off the wheel; with 6 prizes, two slots get none and the list is shorter
    // than slotCount.
    for (int s = 0; s < slotCount && !rewardItemLst.empty(); ++s) {
        const int at = randomInt(0, static_cast<int>(rewardItemLst.size()));
        randomRewardItemLst.push_back(rewardItemLst[static_cast<std::size_t>(at)]);
        rewardItemLst.erase(rewardItemLst.begin() + at);
    }
    GetProbability();
}

void LuckDrawModel::GetProbability() {
    probabilityArray.clear();
    // Kept in the order of luckDrawCfgLst, because the draw uses one index for both lists.
    for (const auto& row : luckDrawCfgLst) probabilityArray.push_back(row.probability);
}

int LuckDrawModel::GetRandPersonalityType() {
    // The upper bound is left out, so r runs from 1 to 100. With odds of 50, 30 and 20, an r of 65
    // passes the first sum of 50 and stops at 80, the second row.
    const int r = randomInt(1, 101);
    int sum = 0;
    const TolvaneConfig::LuckDrawDefine* drawn = nullptr;
    for (std::size_t i = 0; i < probabilityArray.size() && i < luckDrawCfgLst.size(); ++i) {
        sum += probabilityArray[i];
        if (sum >= r) {
            drawn = &luckDrawCfgLst[i];
            break;
        }
    }
    if (!drawn) return 0;  // the previous prize stands
    rewardID = drawn->id;
    // The slot that shows this row's own prize; rows can share an item (several diamond prizes),
    // so the item alone would stop every one of them on the same slot. A row whose prize is on no
    // slot stops on the last slot of the same item.
    int exact = -1, sameItem = -1;
    for (int j = 0; j < static_cast<int>(randomRewardItemLst.size()); ++j) {
        const auto& slot = randomRewardItemLst[static_cast<std::size_t>(j)];
        for (const auto& reward : drawn->rewardList) {
            if (slot.ItemID != reward.ItemID) continue;
            sameItem = j;
            if (slot.ItemNumber == reward.ItemNumber) exact = j;
        }
    }
    // A row for 50 pieces of an item takes the slot with exactly 50, even if a later slot shows 5
    // of the same item.
    if (exact >= 0)
        luckDrawPos = exact;
    else if (sameItem >= 0)
        luckDrawPos = sameItem;
    SetRewardItemData();
    return luckDrawPos;
}

// The prize is read from the slot and not from the drawn row, so what is granted is what the
// highlight stops on. A position outside the deal leaves the list empty.
void LuckDrawModel::SetRewardItemData() {
    luckDrawDoneRewardItemLst.clear();
    if (luckDrawPos >= 0 && luckDrawPos < static_cast<int>(randomRewardItemLst.size()))
        luckDrawDoneRewardItemLst.push_back(randomRewardItemLst[static_cast<std::size_t>(luckDrawPos)]);
}

// Without a reply, or with one that cannot be read or has a code other than 1, the last known
// count stays.
void LuckDrawModel::SetTodayGet(const std::optional<std::string>& webRequestData) {
    if (!webRequestData) return;
    auto reply = ReadReply<RecordNumRespond>(*webRequestData);
    if (reply && reply->code == 1) NumberOfDrawsAvailable = reply->data;
}

// Accepts a reply when it is present and readable, has code 1 and its data decrypts with this
// counter's number. The count is then lowered locally, not below 0, so the view is right without
// asking the server again.
bool LuckDrawModel::GetTimeRecordByAdsRespond(const std::optional<std::string>& webRequestData) {
    if (!webRequestData) return false;
    auto reply = ReadReply<TimeRecordRespond>(*webRequestData);
    if (!reply || reply->code != 1) return false;
    if (!Framework::EncryptTool::AesDecrypt(reply->data, static_cast<int>(TimeRecord::LuckyDraw))) return false;
    if (NumberOfDrawsAvailable > 0) --NumberOfDrawsAvailable;
    return true;
}

void LuckDrawModel::CheckTicketsCount() {
    // Without a red dot config for this module there is no path and nothing to switch.
    if (_fullPath.empty()) return;
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    const bool held = player && player->Player().RaffleNum > 0;
    RedDotController::Instance().ChangeValue(_fullPath, held ? 1 : 0);
}

}  // namespace Game
