#pragma once
// The game server's replies of the charm-city season and its arena, member names as the server
// sends them; each is read only when its code is 1 (charm_city_reply.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json_members.h"
#include "player/net/net_data.h"

namespace Game {

// A reply whose envelope is all that is read (sign-up, settlement, one-time reward, refill).
struct CharmCityEnvelope : NetData<CharmCityEnvelope> {
    JSON_MEMBERS(CharmCityEnvelope, code, msg)
};

struct ApplyData {
    int next = 0;  // end of the season's play, Unix seconds; 0 or less: over and being settled
    bool signed_up = false;
    JSON_MEMBERS(ApplyData, next, signed_up)
};
struct ApplyStateRespond : NetData<ApplyStateRespond> {
    ApplyData data;
    JSON_MEMBERS(ApplyStateRespond, code, msg, data)
};

struct CharmCitySelfData {
    int rank = 0;
    int integral = 0;
    int count = 0;  // duels used today
    int limit = 0;  // duels allowed today
    std::vector<std::string> one_time_award;
    std::int64_t season = 0;  // the running season
    JSON_MEMBERS(CharmCitySelfData, rank, integral, count, limit, one_time_award, season)
};
struct CharmCitySelfDataRespond : NetData<CharmCitySelfDataRespond> {
    CharmCitySelfData data;
    JSON_MEMBERS(CharmCitySelfDataRespond, code, msg, data)
};

struct RewardsData {
    int integral = 0;  // the finished season's integral still to settle; 0: nothing
    int rank = 0;
    std::int64_t season = 0;  // the season it settles
    JSON_MEMBERS(RewardsData, integral, rank, season)
};
struct RewradsRespond : NetData<RewradsRespond> {
    RewardsData data;
    JSON_MEMBERS(RewradsRespond, code, msg, data)
};

// One participant: the leaderboard's rows and the arena's opponents.
struct CharmCityPlayerData {
    int id = 0;
    int integral = 0;
    std::string gdp;       // as the server formats it
    std::string nickname;  // empty: shown by id
    int avatar = 0;        // a Supervisor row; 0: none
    JSON_MEMBERS(CharmCityPlayerData, id, integral, gdp, nickname, avatar)
};
struct CharmCityPlayerRespond : NetData<CharmCityPlayerRespond> {
    std::vector<CharmCityPlayerData> data;
    JSON_MEMBERS(CharmCityPlayerRespond, code, msg, data)
};

struct PKData {
    bool victory = false;
    std::uint64_t recipient_gdp = 0;
    int change = 0;
    int rank = 0;
    int integral = 0;
    int count = 0;
    int limit = 0;
    JSON_MEMBERS(PKData, victory, recipient_gdp, change, rank, integral, count, limit)
};
struct CharmCityPlayerPKRespond : NetData<CharmCityPlayerPKRespond> {
    PKData data;
    JSON_MEMBERS(CharmCityPlayerPKRespond, code, msg, data)
};

struct RecordData {
    int id = 0;
    int avatar = 0;
    std::string time;
    std::string nickname;
    bool passive = false;  // the other side started it
    bool victory = false;  // the side that started it won
    int integral = 0;      // the player's change
    bool revenge = false;
    JSON_MEMBERS(RecordData, id, avatar, time, nickname, passive, victory, integral, revenge)
};
struct RecordRespond : NetData<RecordRespond> {
    std::optional<std::vector<RecordData>> data;  // absent: no duels yet
    JSON_MEMBERS(RecordRespond, code, msg, data)
};

struct ChallengeData {
    int count = 0;
    int limit = 0;
    JSON_MEMBERS(ChallengeData, count, limit)
};
// The GET of the challenge counts (the class names of the two count replies are crossed).
struct AddChallengeNumRespond : NetData<AddChallengeNumRespond> {
    ChallengeData data;
    JSON_MEMBERS(AddChallengeNumRespond, code, msg, data)
};
using GetChallengeNumRespond = CharmCityEnvelope;

}  // namespace Game
