#include "server/game_service.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "server/protocol/request_auth.h"

namespace GameServer {

using nlohmann::json;

std::int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace {

// The text before "->" is what the game shows the player; the rest is for the log.
constexpr const char* kAuthFailed = "身份校验失败";
constexpr const char* kBadRequest = "请求参数有误";
constexpr const char* kNoSuchAddress = "请求地址不存在";
constexpr const char* kBadName = "名字不符合要求";
constexpr const char* kServerFault = "服务器开小差了";
constexpr const char* kUsedUp = "今日次数已用完";
constexpr std::size_t kMaxNameCodePoints = 24;
constexpr std::size_t kMaxGdpDigits = 200;

Response Ok(json data) {
    json envelope = {{"code", 1}, {"msg", ""}};
    if (!data.is_null()) envelope["data"] = std::move(data);
    return {200, "application/json", envelope.dump()};
}

Response Error(int status, const std::string& shown, const std::string& detail) {
    return {status, "application/json", json{{"error", shown + "->" + detail}}.dump()};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool AllDigits(std::string_view s, std::size_t maxLength) {
    if (s.empty() || s.size() > maxLength) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<int> SmallNumber(const std::multimap<std::string, std::string>& fields, const std::string& name) {
    auto it = fields.find(name);
    if (it == fields.end() || !AllDigits(it->second, 9)) return std::nullopt;
    return std::stoi(it->second);
}

// Code points of valid UTF-8 text without control characters; nothing otherwise.
std::optional<std::size_t> CountNameCodePoints(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > s.size()) return std::nullopt;
        std::uint32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        if (cp < 0x20 || cp == 0x7F) return std::nullopt;
        i += length;
        ++count;
    }
    return count;
}

}  // namespace

std::multimap<std::string, std::string> ParseForm(std::string_view text) {
    std::multimap<std::string, std::string> out;
    while (!text.empty()) {
        auto amp = text.find('&');
        auto pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        if (pair.empty()) continue;
        auto eq = pair.find('=');
        if (eq == std::string_view::npos)
            out.emplace(Decode(pair), "");
        else
            out.emplace(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
    }
    return out;
}

GameService::GameService(Database db, ServerSettings settings, engine::crypto::TextCipher cipher, ServerClock clock)
    : db_(std::move(db)), settings_(std::move(settings)), cipher_(std::move(cipher)), clock_(std::move(clock)) {}

std::string GameService::FormatServerTime(std::int64_t ms, const char* format) const {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    if (settings_.utcOffsetMinutes) {
        seconds += static_cast<std::time_t>(*settings_.utcOffsetMinutes) * 60;
        gmtime_r(&seconds, &tm);
    } else {
        localtime_r(&seconds, &tm);
    }
    char text[32];
    std::strftime(text, sizeof text, format, &tm);
    return text;
}

std::string GameService::DayOf(std::int64_t ms) const { return FormatServerTime(ms, "%Y-%m-%d"); }

Response GameService::AdConfig() const { return Ok(json{{"switches", settings_.adSwitches}}); }

Response GameService::Handle(const Request& request) {
    // Identity first: nothing about the server is answered to an unproven caller.
    if (request.token.empty()) return Error(401, kAuthFailed, "missing token");
    auto identity = ReadToken(cipher_, request.token);
    if (!identity) return Error(401, kAuthFailed, "bad token");
    bool hasBody = request.method == "POST" || request.method == "PUT";
    if (hasBody) {
        if (!request.hasSign) return Error(401, kAuthFailed, "missing sign");
        if (!SignMatches(MakeSign(request.token, request.body, identity->randomString), request.sign))
            return Error(401, kAuthFailed, "bad sign");
    }

    std::string path = request.target;
    Query query;
    if (auto q = path.find('?'); q != std::string::npos) {
        query = ParseForm(std::string_view(path).substr(q + 1));
        path.resize(q);
    }
    // The game posts URL-encoded forms; other bodies (the offline clear's "0") carry no fields.
    Query form;
    if (request.method == "POST" && request.contentType.find("multipart/") == std::string::npos)
        form = ParseForm(request.body);

    const Route* route = nullptr;
    bool pathKnown = false;
    for (const auto& r : Routes()) {
        bool matches = r.prefix ? path.starts_with(r.path) : path == r.path;
        if (!matches) continue;
        pathKnown = true;
        if (request.method == r.method) {
            route = &r;
            break;
        }
    }
    if (!route)
        return pathKnown ? Error(405, kNoSuchAddress, request.method + " " + path) : Error(404, kNoSuchAddress, path);

    std::lock_guard lock(mutex_);
    try {
        Call call;
        call.now = clock_();
        call.caller = Account(identity->deviceId, call.now);
        call.query = std::move(query);
        call.form = std::move(form);
        call.rest = path.substr(route->prefix ? std::string_view(route->path).size() : path.size());
        call.tag = route->tag;
        return (this->*route->handle)(call);
    } catch (const std::exception& e) {
        return Error(500, kServerFault, e.what());
    }
}

const std::vector<GameService::Route>& GameService::Routes() {
    static const std::vector<Route> routes = {
        {"GET", "serverTime", false, &GameService::ServerTime},
        {"GET", "offline", false, &GameService::OfflineGet},
        {"POST", "offline", false, &GameService::OfflineSet},
        {"PUT", "offline", false, &GameService::OfflineClear},
        {"POST", "heartBeat", false, &GameService::HeartBeat},
        {"POST", "user", false, &GameService::User},
        {"POST", "changeName", false, &GameService::ChangeName},
        {"GET", "timeRecord", false, &GameService::CounterLeft},
        {"POST", "timeRecord", false, &GameService::CounterSpend},
        {"POST", "statistics/ads/", true, &GameService::Statistic, "ads"},
        {"POST", "statistics/module/", true, &GameService::Statistic, "module"},
        {"POST", "statistics/guide/", true, &GameService::Statistic, "guide"},
    };
    return routes;
}

GameService::Caller GameService::Account(const std::string& deviceId, std::int64_t now) {
    constexpr std::int64_t kLastSeenStep = 60 * 1000;
    if (auto it = known_.find(deviceId); it != known_.end()) {
        auto& known = it->second;
        if (now - known.lastSeenWritten >= kLastSeenStep || now < known.lastSeenWritten) {
            db_.Execute("UPDATE accounts SET last_seen_ms = ?2 WHERE user_id = ?1", {known.userId, now});
            known.lastSeenWritten = now;
        }
        return {known.userId, deviceId};
    }
    db_.Execute(
        "INSERT INTO accounts(device_id, created_ms, last_seen_ms) VALUES(?1, ?2, ?2) "
        "ON CONFLICT(device_id) DO UPDATE SET last_seen_ms = excluded.last_seen_ms",
        {deviceId, now});
    auto rows = db_.Query("SELECT user_id FROM accounts WHERE device_id = ?1", {deviceId});
    std::int64_t userId = AsInt(rows.at(0).at(0));
    known_[deviceId] = {userId, now};
    return {userId, deviceId};
}

Response GameService::ServerTime(const Call& call) {
    auto now = call.now;
    // Milliseconds: the game reads the first ten digits as Unix seconds.
    return Ok(json{{"time", FormatServerTime(now, "%Y-%m-%d %H:%M:%S")}, {"timestamp", now}});
}

Response GameService::OfflineGet(const Call& call) {
    const auto& caller = call.caller;
    auto now = call.now;
    auto rows = db_.Query("SELECT offline_ms FROM accounts WHERE user_id = ?1", {caller.userId});
    std::int64_t seconds = 0;
    if (!rows.empty() && !std::holds_alternative<std::nullptr_t>(rows[0][0]))
        seconds = std::max<std::int64_t>(0, (now - AsInt(rows[0][0])) / 1000);
    return Ok(seconds);
}

Response GameService::OfflineSet(const Call& call) {
    const auto& caller = call.caller;
    auto now = call.now;
    db_.Execute("UPDATE accounts SET offline_ms = ?2 WHERE user_id = ?1", {caller.userId, now});
    return Ok(nullptr);
}

Response GameService::OfflineClear(const Call& call) {
    const auto& caller = call.caller;
    db_.Execute("UPDATE accounts SET offline_ms = NULL WHERE user_id = ?1", {caller.userId});
    return Ok(nullptr);
}

Response GameService::HeartBeat(const Call& call) {
    const auto& caller = call.caller;
    db_.Execute("UPDATE accounts SET heartbeats = heartbeats + 1 WHERE user_id = ?1", {caller.userId});
    return Ok(nullptr);
}

Response GameService::User(const Call& call) {
    const auto& caller = call.caller;
    const auto& form = call.form;
    auto it = form.find("gdp");
    if (it == form.end() || !AllDigits(it->second, kMaxGdpDigits)) return Error(400, kBadRequest, "gdp");
    std::string gdp = it->second;
    gdp.erase(0, std::min(gdp.find_first_not_of('0'), gdp.size() - 1));  // keep one "0"
    db_.Execute("UPDATE accounts SET gdp = ?2 WHERE user_id = ?1", {caller.userId, gdp});

    // The share of the other players whose GDP is lower (GDP texts compare by length, then digits).
    auto total = AsInt(db_.Query("SELECT COUNT(*) FROM accounts").at(0).at(0));
    auto lower = AsInt(db_.Query("SELECT COUNT(*) FROM accounts WHERE user_id <> ?1 AND "
                                 "(length(gdp) < length(?2) OR (length(gdp) = length(?2) AND gdp < ?2))",
                                 {caller.userId, gdp})
                           .at(0)
                           .at(0));
    double beaten =
        total > 1 ? std::round(10000.0 * static_cast<double>(lower) / static_cast<double>(total - 1)) / 100.0 : 0.0;
    auto nickname = AsText(db_.Query("SELECT nickname FROM accounts WHERE user_id = ?1", {caller.userId}).at(0).at(0));
    return Ok(json{{"rank", {{"gdp", beaten}}}, {"user_id", std::to_string(caller.userId)}, {"nickname", nickname}});
}

Response GameService::ChangeName(const Call& call) {
    const auto& caller = call.caller;
    const auto& form = call.form;
    auto it = form.find("nickname");
    if (it == form.end()) return Error(400, kBadRequest, "nickname");
    const std::string& name = it->second;
    auto codePoints = CountNameCodePoints(name);
    if (!codePoints || *codePoints == 0 || *codePoints > kMaxNameCodePoints ||
        name.find_first_of("<>") != std::string::npos || name.find_first_not_of(' ') == std::string::npos)
        return Error(400, kBadName, "nickname");
    for (const auto& word : settings_.sensitiveWords)
        if (!word.empty() && name.find(word) != std::string::npos)
            return Error(400, settings_.sensitiveWordMessage, "sensitive word");
    db_.Execute("UPDATE accounts SET nickname = ?2 WHERE user_id = ?1", {caller.userId, name});
    return Ok(nullptr);
}

Response GameService::CounterLeft(const Call& call) {
    const auto& caller = call.caller;
    const auto& query = call.query;
    auto now = call.now;
    auto index = SmallNumber(query, "index");
    auto allowance = index ? settings_.dailyAllowances.find(*index) : settings_.dailyAllowances.end();
    if (allowance == settings_.dailyAllowances.end()) return Error(400, kBadRequest, "index");
    auto rows = db_.Query("SELECT used FROM counters WHERE user_id = ?1 AND idx = ?2 AND day = ?3",
                          {caller.userId, std::int64_t{*index}, DayOf(now)});
    std::int64_t used = rows.empty() ? 0 : AsInt(rows[0][0]);
    return Ok(std::max<std::int64_t>(0, allowance->second - used));
}

Response GameService::CounterSpend(const Call& call) {
    const auto& caller = call.caller;
    const auto& form = call.form;
    auto now = call.now;
    auto index = SmallNumber(form, "index");
    auto allowance = index ? settings_.dailyAllowances.find(*index) : settings_.dailyAllowances.end();
    if (allowance == settings_.dailyAllowances.end()) return Error(400, kBadRequest, "index");
    int changed = 0;
    if (allowance->second > 0) {
        // One statement: a row of an earlier day starts the new day at one use; a row of today
        // counts up only while uses are left.
        changed = db_.Execute(
            "INSERT INTO counters(user_id, idx, day, used) VALUES(?1, ?2, ?3, 1) "
            "ON CONFLICT(user_id, idx) DO UPDATE SET "
            "used = CASE WHEN day = excluded.day THEN used + 1 ELSE 1 END, day = excluded.day "
            "WHERE day <> excluded.day OR used < ?4",
            {caller.userId, std::int64_t{*index}, DayOf(now), std::int64_t{allowance->second}});
    }
    if (changed == 0) return {200, "application/json", json{{"code", 0}, {"msg", kUsedUp}, {"data", ""}}.dump()};
    return Ok(MakeSpendToken(cipher_, caller.deviceId, *index));
}

Response GameService::Statistic(const Call& call) {
    const std::string& item = call.rest;
    if (!AllDigits(item, 9)) return Error(400, kBadRequest, "statistics id");
    db_.Execute(
        "INSERT INTO statistics(kind, item, day, count) VALUES(?1, ?2, ?3, 1) "
        "ON CONFLICT(kind, item, day) DO UPDATE SET count = count + 1",
        {std::string(call.tag), std::int64_t{std::stoi(item)}, DayOf(call.now)});
    return Ok(nullptr);
}

std::int64_t GameService::HeartBeats(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    auto rows = db_.Query("SELECT heartbeats FROM accounts WHERE device_id = ?1", {deviceId});
    return rows.empty() ? 0 : AsInt(rows[0][0]);
}

std::int64_t GameService::StatisticCount(const std::string& kind, int item) {
    std::lock_guard lock(mutex_);
    auto rows =
        db_.Query("SELECT SUM(count) FROM statistics WHERE kind = ?1 AND item = ?2", {kind, std::int64_t{item}});
    return rows.empty() ? 0 : AsInt(rows[0][0]);
}

}  // namespace GameServer
