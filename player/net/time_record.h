#pragma once
// The once-per-day counters of the game server: the index of each limited reward, and the replies
// of the uses-left query (GET "?index=N") and of the spend (POST index=N).
#include <string>

#include "player/net/net_data.h"

namespace Game {

enum class TimeRecord : int {
    SigIn = 1,
    BeautyContest = 2,
    IsLandGoldBar = 3,
    IsLandClothingPieces = 4,
    Egg = 5,
    BeautyContestAds = 6,
    Statue = 7,
    GoldenPig = 8,
    DailyTaskChest = 9,
    DailyTask = 10,
    LuckyDraw = 11,
    FlashingAds = 12,
};

// The uses of a counter left today (0 or less: used up); also the piece-ad count of a supervisor.
struct RecordNumRespond : NetData<RecordNumRespond> {
    int data = 0;

    JSON_MEMBERS(RecordNumRespond, code, msg, data)
};

// The spend token: it must decipher to the device id followed by the counter's index.
struct TimeRecordRespond : NetData<TimeRecordRespond> {
    std::string data;

    JSON_MEMBERS(TimeRecordRespond, code, msg, data)
};

}  // namespace Game
