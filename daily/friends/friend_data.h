#pragma once
// The friends' replies from the game server and the body of an answer to an application.
#include <optional>
#include <string>
#include <vector>

#include "player/net/net_data.h"

namespace Game {

// The tabs of the friends window.
enum class FriendGo { Set = 0, Add = 1, Apply = 2 };

struct FriendFlagRespond : NetData<FriendFlagRespond> {
    bool data = false;  // applications are waiting
    JSON_MEMBERS(FriendFlagRespond, code, msg, data)
};

struct ApplyFriendData {
    int id = 0;  // the applicant's server id
    std::string nick_name;
    std::string remark;
    int avatar = 0;
    JSON_MEMBERS(ApplyFriendData, id, nick_name, remark, avatar)
};

struct ApplyFriendRespond : NetData<ApplyFriendRespond> {
    std::optional<std::vector<ApplyFriendData>> data;
    JSON_MEMBERS(ApplyFriendRespond, code, msg, data)
};

// The envelope alone: a sent application, an answer, a deletion.
struct FriendEnvelope : NetData<FriendEnvelope> {
    JSON_MEMBERS(FriendEnvelope, code, msg)
};

struct ConfirmRequest {
    int friend_id = 0;
    bool confirm = false;  // true accepts, false refuses
    JSON_MEMBERS(ConfirmRequest, friend_id, confirm)
};

}  // namespace Game
