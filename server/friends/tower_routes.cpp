/*
 * Answers the tower requests of the calling player by combining the account, tower and friend
 * stores. Each handler runs bots_.Tick before it touches a tower, because that call creates the
 * caller's own tower and brings the neighbours up to date. The flags in the two GET replies are
 * only advice to the game: Build and Help decide again inside the statements that write.
 */
#include "server/friends/tower_routes.h"

#include <algorithm>

#include "engine/json/json.h"
#include "server/fields.h"
#include "server/reply.h"
#include "server/server_time.h"

namespace GameServer {

namespace {

constexpr const char* kCannotBuild = "现在还不能盖楼";
constexpr const char* kCannotHelp = "现在不能帮助这位好友";

nlohmann::json BuildJson(int floor, int nextNow, int nextMax) {
    return {{"floor", floor}, {"next_now", nextNow}, {"next_max", nextMax}};
}

// A refusal the game handles itself (code 0): nothing was changed.
Response Refused(const char* text) {
    return {200, "application/json", nlohmann::json{{"code", 0}, {"msg", text}}.dump()};
}

}  // namespace

// Each path must match exactly, as the false says. The handlers capture this object, so it has to
// outlive the table.
void TowerRoutes::AddRoutes(RouteTable& routes) {
    routes.push_back({"GET", "tower/self", false, [this](const Call& c) { return Self(c); }});
    routes.push_back({"GET", "tower/friend", false, [this](const Call& c) { return FriendTowers(c); }});
    routes.push_back({"POST", "tower/build", false, [this](const Call& c) { return Build(c); }});
    routes.push_back({"POST", "friend/help", false, [this](const Call& c) { return Help(c); }});
}

Response TowerRoutes::Self(const Call& call) {
    const auto self = call.caller.userId;
    bots_.Tick(self, call.now);
    // Dereferenced without a check because Tick has just ensured that the row exists.
    const auto tower = *towers_.Find(self);
    const auto day = ServerDay(settings_, call.now);
    return Ok({{"id", self},
               {"nickname", accounts_.Nickname(self)},
               {"self_build", TowerStore::MayBuild(tower, day, towers_.Rules())},
               {"build", BuildJson(tower.floor, tower.nextNow, tower.nextMax)}});
}

Response TowerRoutes::FriendTowers(const Call& call) {
    const auto self = call.caller.userId;
    bots_.Tick(self, call.now);
    const auto day = ServerDay(settings_, call.now);
    // With 5 helps a day and 2 given, 3 are left. The floor of 0 matters when the allowance is set
    // below what was already given that day.
    const int left = std::max(0, towers_.Rules().helpsPerDay - towers_.HelpsGiven(self, day));
    nlohmann::json friends = nlohmann::json::array();
    for (const auto& f : friends_.Friends(self)) {
        // Repeats the conditions of TowerStore::Help for display; testing left first spares a
        // query per friend once the allowance is spent.
        const bool mayHelp = left > 0 && f.nextNow < f.nextMax && !towers_.Helped(self, f.id, day);
        friends.push_back({{"id", f.id},
                           {"nick_name", f.nickname},
                           {"build", BuildJson(f.floor, f.nextNow, f.nextMax)},
                           {"build_flag", mayHelp},
                           {"avatar", f.avatar}});
    }
    return Ok({{"count", left}, {"friends", std::move(friends)}});
}

Response TowerRoutes::Build(const Call& call) {
    const auto self = call.caller.userId;
    bots_.Tick(self, call.now);
    // Suppose progress is 1 of 3. The day's first build succeeds and keeps the 1; a second is
    // refused until progress reaches 3, and then uses it up.
    auto tower = towers_.Build(self, ServerDay(settings_, call.now));
    if (!tower) return Refused(kCannotBuild);
    return Ok(BuildJson(tower->floor, tower->nextNow, tower->nextMax));
}

Response TowerRoutes::Help(const Call& call) {
    const auto self = call.caller.userId;
    auto target = SmallNumber(call.form, "friend_id");
    if (!target) return Error(400, kBadRequest, "friend_id");
    bots_.Tick(self, call.now);
    // On success this is the friend's tower after the help, not the caller's. An empty result
    // covers every refusal alike, such as a stranger, a repeated help or full progress.
    auto tower = towers_.Help(self, *target, ServerDay(settings_, call.now));
    if (!tower) return Refused(kCannotHelp);
    nlohmann::json data = BuildJson(tower->floor, tower->nextNow, tower->nextMax);
    data["friend_id"] = *target;
    // The helps left after this one, so the game need not count them itself.
    data["count"] = std::max(0, towers_.Rules().helpsPerDay - towers_.HelpsGiven(self, ServerDay(settings_, call.now)));
    return Ok(std::move(data));
}

}  // namespace GameServer
