#pragma once
// The game server's replies about the lives left: the count and the seconds until one comes back,
// and the answer to a refill after a video.
#include <optional>
#include <string>

#include "engine/json/json_members.h"

namespace Game {

struct EComLiveTimeData {
    int times = 0;  // lives left
    int next = 0;   // seconds until the next one comes back (0: none pending)
    JSON_MEMBERS(EComLiveTimeData, times, next)
};

struct EComLiveTime {
    int code = 0;
    std::string msg;
    std::optional<EComLiveTimeData> data;
    JSON_MEMBERS(EComLiveTime, code, msg, data)
};

struct EcomAds {
    int code = 0;
    std::string msg;
    JSON_MEMBERS(EcomAds, code, msg)
};

}  // namespace Game
