#pragma once
// The game server's replies to the user-data and nickname requests.
#include <optional>
#include <string>

#include "engine/json/json_members.h"

namespace Game {

struct Rank {
    float gdp = 0;  // the share of players the posted GDP beats
    JSON_MEMBERS(Rank, gdp)
};

struct UserData {
    Rank rank;
    std::string user_id;
    std::string nickname;
    JSON_MEMBERS(UserData, rank, user_id, nickname)
};

struct UserRoot {
    int code = 0;
    std::string msg;
    std::optional<UserData> data;
    JSON_MEMBERS(UserRoot, code, msg, data)
};

struct UpdatePlayerNickNameRespond {
    int code = 0;
    std::string msg;
    JSON_MEMBERS(UpdatePlayerNickNameRespond, code, msg)
};

}  // namespace Game
