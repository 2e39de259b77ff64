#pragma once
// The game server's request handling, independent of the transport: the HTTP layer (http_server.h)
// wraps it, and tests call Handle() in-process. Every request under "/api/v1/" names its device
// through the "token" header; POST and PUT prove their body with the "sign" header.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/crypto/text_cipher.h"
#include "server/database.h"
#include "server/server_settings.h"

namespace GameServer {

// Milliseconds since 1970-01-01 00:00 UTC. Tests inject their own.
using ServerClock = std::function<std::int64_t()>;
std::int64_t SystemNowMs();

struct Request {
    std::string method;  // "GET", "POST", "PUT"
    // The address after "/api/v1/", with its query: "timeRecord?index=3".
    std::string target;
    std::string token;        // the "token" header; empty when absent
    std::string sign;         // the "sign" header; empty when absent
    bool hasSign = false;     // whether a "sign" header came at all
    std::string contentType;  // as sent
    std::string body;         // the exact bytes received
};

struct Response {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

class GameService {
public:
    GameService(Database db, ServerSettings settings, engine::crypto::TextCipher cipher,
                ServerClock clock = SystemNowMs);

    // Thread-safe: the HTTP layer calls it from its worker threads.
    Response Handle(const Request& request);
    // "adConfig.json": the ad switches of the settings, for everyone.
    Response AdConfig() const;

    // The server day ("YYYY-MM-DD") of a moment, in the settings' time zone.
    std::string DayOf(std::int64_t ms) const;
    const ServerSettings& Settings() const { return settings_; }
    // What the posts left behind (owner's queries and tests).
    std::int64_t HeartBeats(const std::string& deviceId);
    std::int64_t StatisticCount(const std::string& kind, int item);

private:
    struct Caller {
        std::int64_t userId = 0;
        std::string deviceId;
    };
    using Query = std::multimap<std::string, std::string>;

    // What a handler gets: the proven caller, the decoded query and form, the moment, and for
    // prefix addresses the rest of the address.
    struct Call {
        Caller caller;
        Query query;
        Query form;
        std::int64_t now = 0;
        std::string rest;
        const char* tag = "";
    };
    // One address a verb serves; a prefix route serves every address that starts with `path`.
    struct Route {
        const char* method;
        const char* path;
        bool prefix;
        Response (GameService::*handle)(const Call&);
        const char* tag = "";
    };
    static const std::vector<Route>& Routes();

    Caller Account(const std::string& deviceId, std::int64_t now);
    // A moment as the server's local time (the settings' offset, or the machine's zone).
    std::string FormatServerTime(std::int64_t ms, const char* format) const;

    Response ServerTime(const Call& call);
    Response OfflineGet(const Call& call);
    Response OfflineSet(const Call& call);
    Response OfflineClear(const Call& call);
    Response HeartBeat(const Call& call);
    Response User(const Call& call);
    Response ChangeName(const Call& call);
    Response CounterLeft(const Call& call);
    Response CounterSpend(const Call& call);
    Response Statistic(const Call& call);

    struct KnownAccount {
        std::int64_t userId = 0;
        std::int64_t lastSeenWritten = 0;
    };

    std::mutex mutex_;
    Database db_;
    // Devices seen since start: most requests then need no write to know their caller.
    std::unordered_map<std::string, KnownAccount> known_;
    ServerSettings settings_;
    engine::crypto::TextCipher cipher_;
    ServerClock clock_;
};

// Splits "a=1&b=%E4%B8%AD" into decoded pairs ("+" is a space).
std::multimap<std::string, std::string> ParseForm(std::string_view text);

}  // namespace GameServer
