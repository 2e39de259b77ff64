#pragma once
// The tower's replies from the game server, and the entries of the tower lists the window shows.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "player/net/net_data.h"

namespace Game {

struct SelfBuild {
    int floor = 0;
    int next_now = 0;
    int next_max = 0;
    JSON_MEMBERS(SelfBuild, floor, next_now, next_max)
};

struct TowerSelfData {
    int id = 0;  // the player's own server id
    std::string nickname;
    bool self_build = false;  // a floor may be built now
    std::optional<SelfBuild> build;
    JSON_MEMBERS(TowerSelfData, id, nickname, self_build, build)
};

struct TowerSelfDataRespond : NetData<TowerSelfDataRespond> {
    std::optional<TowerSelfData> data;
    JSON_MEMBERS(TowerSelfDataRespond, code, msg, data)
};

using FriendBuild = SelfBuild;

struct FriendsItem {
    int id = 0;
    std::string nick_name;
    FriendBuild build;
    bool build_flag = false;  // this friend may be helped now
    int avatar = 0;           // a supervisor whose picture is the head; 0: none
    JSON_MEMBERS(FriendsItem, id, nick_name, build, build_flag, avatar)
};

struct FriendData {
    int count = 0;  // helps left today
    std::vector<FriendsItem> friends;
    JSON_MEMBERS(FriendData, count, friends)
};

struct TowerFriendDataRespond : NetData<TowerFriendDataRespond> {
    std::optional<FriendData> data;
    JSON_MEMBERS(TowerFriendDataRespond, code, msg, data)
};

struct BuildtowerData {
    int floor = 0;
    int next_now = 0;
    int next_max = 0;
    JSON_MEMBERS(BuildtowerData, floor, next_now, next_max)
};

struct BuildTowerRespond : NetData<BuildTowerRespond> {
    std::optional<BuildtowerData> data;
    JSON_MEMBERS(BuildTowerRespond, code, msg, data)
};

struct HelpFriendData {
    int friend_id = 0;
    int floor = 0;
    int next_now = 0;
    int next_max = 0;
    int count = -1;  // the helps left today; -1 when the reply does not say
    JSON_MEMBERS(HelpFriendData, friend_id, floor, next_now, next_max, count)
};

struct HelpFriendRespond : NetData<HelpFriendRespond> {
    std::optional<HelpFriendData> data;
    JSON_MEMBERS(HelpFriendRespond, code, msg, data)
};

// What an entry of the tower list shows.
enum class TowerState { Normal = 0, None = 1, Spine = 2, Top = 3, Bottom = 4 };

// Which state request was sent, and so which handler gets its reply.
enum class RequestState {
    SelfRequest = 0,
    FriendData = 1,
    UpdateFriendData = 2,
    GetSelfBuildState = 3,
    GetFriendBuildState = 4
};

// One entry of a tower or background list; spacers have no picture.
struct TowerData {
    std::optional<engine::Sprite> sprite;
    TowerState towerState = TowerState::Normal;
};

}  // namespace Game
