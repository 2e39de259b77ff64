#pragma once
// The charm-city season and arena handlers, called in-process like the game calls them, with the
// server's clock in the test's hand and a few devices standing for players.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/form.h"
#include "server/game_service.h"
#include "server/protocol/request_auth.h"
#include "tests/server/server_support.h"

namespace GameServer::testing {

class CharmCityTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kMinute = 60LL * 1000;
    static constexpr std::int64_t kHour = 60 * kMinute;
    static constexpr std::int64_t kDay = 24 * kHour;
    static constexpr const char* kAlice = "a0000000000000000000000000000001";
    static constexpr const char* kBob = "b0000000000000000000000000000002";

    // Starts the server with these rules; the clock at `hoursIn` hours into the second season.
    void Start(CharmCitySettings rules, double hoursIn = 10);
    // The start of season `n` (1 is the first).
    std::int64_t SeasonStart(int n) const;

    Response Get(const std::string& target, const char* device = kAlice);
    Response Post(const std::string& target, const engine::net::FormFields& form, const char* device = kAlice);
    Response Put(const std::string& target, const std::string& body, const char* device = kAlice);
    // The envelope of a 200 reply.
    static nlohmann::json Body(const Response& r);
    // The data of a reply that must have code 1.
    static nlohmann::json Data(const Response& r);
    static int Code(const Response& r) { return Body(r).value("code", 0); }

    // Signs the device up with this GDP.
    void SignUp(const char* device, std::uint64_t gdp);
    std::int64_t UserId(const char* device);
    // The bots on the device's leaderboard whose GDP is at most `gdp` (the device signed up with a
    // GDP below 10000, so the board shows plain digits).
    std::vector<std::int64_t> WeakerBots(const char* device, std::int64_t gdp);
    // A challenge with `gdp`; the reply's data.
    nlohmann::json Duel(const char* device, std::int64_t gdp, std::int64_t opponent);

    ServerSettings settings_;
    std::int64_t now_ = 0;
    TempDir dir_;
    std::unique_ptr<GameService> service_;
};

}  // namespace GameServer::testing
