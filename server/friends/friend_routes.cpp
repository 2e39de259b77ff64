/*
 * Checks what the client sent, asks FriendStore to act, and maps each outcome to a reply with a
 * text for the player. The caller's id comes from the call, not from the form or body, so a
 * request can name the other player but not who is acting. An application is stored by one player
 * and answered by the other, except that a bot accepts within the sending request. TowerBots works
 * on the same store object, and its Tick runs before the flag, the list and a new application are
 * handled.
 */
#include "server/friends/friend_routes.h"

#include <limits>
#include <optional>
#include <string_view>

#include "engine/json/json.h"
#include "server/fields.h"
#include "server/reply.h"

namespace GameServer {

namespace {

constexpr std::size_t kMaxRemarkCodePoints = 30;

// The text before "->" is shown to the player; "AddFriends" is the game's own text for an
// application that was already made (an acceptance refused with it drops the application).
constexpr const char* kAddFriends = "已经向对方发送过好友申请了";
constexpr const char* kNoSuchPlayer = "找不到这位村长";
constexpr const char* kNotYourself = "不能添加自己为好友";
constexpr const char* kAlreadyFriends = "你们已经是好友了";
constexpr const char* kFriendsFull = "好友数量已满";
constexpr const char* kNoApplication = "这条好友申请已经不在了";
constexpr const char* kNotFriend = "你们还不是好友";
constexpr const char* kBadRemark = "留言不符合要求";

// Valid UTF-8 of at most kMaxRemarkCodePoints, without control characters.
bool RemarkAllowed(std::string_view s) {
    std::size_t count = 0;
    // i moves by bytes and count by code points, so a Chinese character of three bytes counts as
    // one. An empty remark skips the loop and is allowed.
    for (std::size_t i = 0; i < s.size(); ++count) {
        std::size_t length = 0;
        auto cp = DecodeUtf8(s.substr(i), length);
        // The test on cp comes first because length is not usable after a failed decode; a zero
        // length would also keep i from moving.
        if (!cp || *cp < 0x20 || *cp == 0x7F) return false;
        i += length;
    }
    return count <= kMaxRemarkCodePoints;
}

}  // namespace

void FriendRoutes::AddRoutes(RouteTable& routes) {
    routes.push_back({"GET", "friend/flag", false, [this](const Call& c) { return Flag(c); }});
    routes.push_back({"GET", "friend/apply", false, [this](const Call& c) { return ListApplications(c); }});
    routes.push_back({"POST", "friend/apply", false, [this](const Call& c) { return SendApplication(c); }});
    routes.push_back({"PUT", "friend/apply", false, [this](const Call& c) { return AnswerApplication(c); }});
    routes.push_back({"POST", "friend/delete", false, [this](const Call& c) { return Delete(c); }});
}

Response FriendRoutes::Flag(const Call& call) {
    // Runs before the read, so whatever it changes in the shared store already shows in this
    // answer.
    bots_.Tick(call.caller.userId, call.now);
    return Ok(friends_.HasApplications(call.caller.userId));
}

Response FriendRoutes::ListApplications(const Call& call) {
    bots_.Tick(call.caller.userId, call.now);
    auto list = friends_.Applications(call.caller.userId);
    if (list.empty()) return Ok(nullptr);  // no "data": nothing waits
    nlohmann::json data = nlohmann::json::array();
    for (const auto& a : list)
        data.push_back({{"id", a.from}, {"nick_name", a.nickname}, {"remark", a.remark}, {"avatar", a.avatar}});
    return Ok(std::move(data));
}

Response FriendRoutes::SendApplication(const Call& call) {
    const auto self = call.caller.userId;
    // Takes one to nine digits, so a sign, a space or a longer number is refused as a bad request.
    auto target = SmallNumber(call.form, "friend_id");
    if (!target) return Error(400, kBadRequest, "friend_id");
    auto remark = call.form.find("remark");
    const std::string text = remark == call.form.end() ? "" : remark->second;
    if (!RemarkAllowed(text)) return Error(400, kBadRemark, "remark");
    // Cheap checks on the request come first; the account lookup and the writes below run only for
    // a well-formed application to someone else.
    if (*target == self) return Error(400, kNotYourself, "self");
    if (!friends_.AccountExists(*target)) return Error(400, kNoSuchPlayer, std::to_string(*target));
    bots_.Tick(self, call.now);

    // A neighbour living on the server says yes at once.
    if (bots_.IsBot(*target)) {
        // The true flag exempts the bot's own list from the limit, so Full here means that the
        // caller's list is full. No application is stored and the remark is not used.
        switch (friends_.Befriend(self, *target, call.now, true)) {
            case FriendStore::Befriended::Done:
                return Ok(nullptr);
            case FriendStore::Befriended::AlreadyFriends:
                return Error(400, kAlreadyFriends, "friends");
            case FriendStore::Befriended::Full:
                return Error(400, kFriendsFull, "full");
        }
    }
    // For a real player nothing becomes a friendship yet; the row waits until the receiver answers
    // through AnswerApplication.
    switch (friends_.Apply(self, *target, text, call.now)) {
        case FriendStore::Applied::Stored:
            return Ok(nullptr);
        case FriendStore::Applied::AlreadyFriends:
            return Error(400, kAlreadyFriends, "friends");
        case FriendStore::Applied::AlreadyApplied:
            return Error(400, kAddFriends, "pending");
    }
    // Each case above returns, so this answers only for a result that none of them names.
    return Error(500, kServerFault, "apply");
}

Response FriendRoutes::AnswerApplication(const Call& call) {
    const auto self = call.caller.userId;
    auto body = engine::json::ParsePlain(call.body);
    // The order matters: is_object and contains come before each [] access, which in
    // nlohmann::json would insert a null for a missing key or throw on a value that is not an
    // object.
    if (!body.is_object() || !body.contains("friend_id") || !body["friend_id"].is_number_integer() ||
        !body.contains("confirm") || !body["confirm"].is_boolean())
        return Error(400, kBadRequest, "body");
    // A number that does not fit 64 bits becomes 0 and is then refused by the range check below.
    const auto from = engine::json::IntegerIn<std::int64_t>(body["friend_id"]).value_or(0);
    const bool accept = body["confirm"].get<bool>();
    // Ids stop at the 32-bit limit here, 2147483647, while the form fields elsewhere stop at nine
    // digits.
    if (from <= 0 || from > std::numeric_limits<std::int32_t>::max()) return Error(400, kBadRequest, "friend_id");
    if (from == self) return Error(400, kNotYourself, "self");

    // Only an application that this caller received can be answered.
    if (!accept) {
        // The delete is also the check: its row count tells whether an application was there, so
        // no separate lookup is needed.
        if (!friends_.TakeApplication(from, self)) return Error(400, kNoApplication, std::to_string(from));
        return Ok(nullptr);
    }
    // Befriend does not ask for an application, so without this test a caller could become friends
    // with a player who never applied. The argument order is sender, then receiver.
    if (!friends_.HasApplication(from, self)) {
        // Separates an application already settled by a friendship from one that never existed or
        // was refused, since the client treats the two texts differently.
        if (friends_.AreFriends(self, from)) return Error(400, kAddFriends, "friends");
        return Error(400, kNoApplication, std::to_string(from));
    }
    // A full list leaves the application waiting.
    switch (friends_.Befriend(self, from, call.now, bots_.IsBot(from))) {
        case FriendStore::Befriended::Done:
            return Ok(nullptr);
        case FriendStore::Befriended::AlreadyFriends:
            return Error(400, kAddFriends, "friends");
        case FriendStore::Befriended::Full:
            return Error(400, kFriendsFull, "full");
    }
    return Error(500, kServerFault, "confirm");
}

Response FriendRoutes::Delete(const Call& call) {
    auto target = SmallNumber(call.form, "friend_id");
    if (!target) return Error(400, kBadRequest, "friend_id");
    // Either side can end the friendship, and the store removes it for both; a target that is no
    // friend changes no row and gets the error.
    if (!friends_.Unfriend(call.caller.userId, *target)) return Error(400, kNotFriend, std::to_string(*target));
    return Ok(nullptr);
}

}  // namespace GameServer
