/*
 * Answers the account requests: heartbeats, the GDP post that returns the player's rank share, and
 * nickname changes. AddRoutes ties each path to a handler, which takes the account from the
 * caller's user id and not from the form. Form fields are checked before anything is written, so a
 * refused request leaves the account as it was.
 */
#include "server/account/account_routes.h"

#include <algorithm>
#include <cmath>

#include "engine/json/json.h"
#include "server/fields.h"
#include "server/reply.h"

namespace GameServer {

namespace {

// Counted in code points, not bytes: 24 Chinese characters of three bytes each are 72 bytes and
// still fit.
constexpr std::size_t kMaxNameCodePoints = 24;
constexpr std::size_t kMaxGdpDigits = 200;

// Code points of valid UTF-8 text without control characters; nothing otherwise.
std::optional<std::size_t> CountNameCodePoints(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t length = 0;
        auto cp = DecodeUtf8(s.substr(i), length);
        if (!cp || *cp < 0x20 || *cp == 0x7F) return std::nullopt;
        i += length;
        ++count;
    }
    // An empty text gives 0 and not nothing, so callers have to refuse it themselves.
    return count;
}

}  // namespace

// The handlers hold a pointer to this object, which must therefore outlive the route table.
void AccountRoutes::AddRoutes(RouteTable& routes) {
    routes.push_back({"POST", "heartBeat", false, [this](const Call& c) { return HeartBeat(c); }});
    routes.push_back({"POST", "user", false, [this](const Call& c) { return User(c); }});
    routes.push_back({"POST", "changeName", false, [this](const Call& c) { return ChangeName(c); }});
}

Response AccountRoutes::HeartBeat(const Call& call) {
    accounts_.CountHeartBeat(call.caller.userId);
    return Ok(nullptr);
}

Response AccountRoutes::User(const Call& call) {
    const auto userId = call.caller.userId;
    auto it = call.form.find("gdp");
    if (it == call.form.end() || !AllDigits(it->second, kMaxGdpDigits)) return Error(400, kBadRequest, "gdp");
    std::string gdp = it->second;
    // GDP texts are ordered by length first, so "0042" would rank above "999" if its zeros stayed.
    // It becomes "42", and "000" becomes "0", because the minimum spares the last digit.
    gdp.erase(0, std::min(gdp.find_first_not_of('0'), gdp.size() - 1));  // keep one "0"
    accounts_.SetGdp(userId, gdp);

    // The share of the other players whose GDP is lower.
    auto total = accounts_.AccountCount();
    auto lower = accounts_.LowerGdpCount(userId, gdp);
    // A percentage with two decimals: with 7 accounts and 2 of them lower, 20000 / 6 rounds to
    // 3333 and gives 33.33. A lone account gets 0, which avoids dividing by zero.
    double beaten =
        total > 1 ? std::round(10000.0 * static_cast<double>(lower) / static_cast<double>(total - 1)) / 100.0 : 0.0;
    // The id is sent as text because the client reads user_id into a string.
    return Ok(nlohmann::json{
        {"rank", {{"gdp", beaten}}}, {"user_id", std::to_string(userId)}, {"nickname", accounts_.Nickname(userId)}});
}

Response AccountRoutes::ChangeName(const Call& call) {
    auto it = call.form.find("nickname");
    if (it == call.form.end()) return Error(400, kBadRequest, "nickname");
    const std::string& name = it->second;
    auto codePoints = CountNameCodePoints(name);
    if (!codePoints || *codePoints == 0 || *codePoints > kMaxNameCodePoints ||
        name.find_first_of("<>") != std::string::npos || name.find_first_not_of(' ') == std::string::npos)
        return Error(400, kBadName, "nickname");
    // A word matches anywhere in the name, byte for byte. Empty entries are skipped, since an
    // empty text is found in every name and would refuse them all.
    for (const auto& word : settings_.sensitiveWords)
        if (!word.empty() && name.find(word) != std::string::npos)
            return Error(400, settings_.sensitiveWordMessage, "sensitive word");
    accounts_.SetNickname(call.caller.userId, name);
    return Ok(nullptr);
}

}  // namespace GameServer
