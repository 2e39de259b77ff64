#pragma once
// What a route of the game server is: a verb and an address under "/api/v1/", and the handler that
// answers it. Each domain adds its own routes; GameService proves the caller and dispatches.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace GameServer {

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

using Fields = std::multimap<std::string, std::string>;

// The device a request proved, and its account.
struct Caller {
    std::int64_t userId = 0;
    std::string deviceId;
};

// What a handler gets: the proven caller, the decoded query and form, the moment, and for prefix
// addresses the rest of the address.
struct Call {
    Caller caller;
    Fields query;
    Fields form;
    std::int64_t now = 0;
    std::string rest;
    std::string body;  // the exact bytes received (a PUT's JSON)
};

// One address a verb serves; a prefix route serves every address that starts with `path`.
struct Route {
    std::string method;
    std::string path;
    bool prefix = false;
    std::function<Response(const Call&)> handle;
};
using RouteTable = std::vector<Route>;

}  // namespace GameServer
