// The e-commerce lives on the game server: spent one per live until the day's are gone, given
// back by video up to the day's refills, all back at the next server day, per device. Over a real
// SQLite file with an injected clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/game_service.h"
#include "server/protocol/request_auth.h"
#include "tests/server/server_support.h"

namespace GameServer {
namespace {

using nlohmann::json;

using testing::kSecond;
// 2026-12-27 10:00:00 on a server whose day turns at midnight UTC+8: 14 h to the next day.
using testing::kDevice;
using testing::kMorning;
using testing::kOtherDevice;
constexpr const char* kLives = "ecomLive/remaining";

class EcomLivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_.utcOffsetMinutes = 480;
        settings_.livesPerDay = 2;
        settings_.liveRefillsPerDay = 1;
        std::string error;
        auto db = Database::Open(dir_.Path() / "server.db", &error);
        ASSERT_TRUE(db) << error;
        service_ = std::make_unique<GameService>(std::move(*db), settings_, cipher_, [this] { return now_; });
    }
    // As the game sends them: GET, POST of the form of one empty field, PUT of the body "0".
    json Call(const std::string& method, const std::string& device = kDevice) {
        Request r;
        r.method = method;
        r.target = kLives;
        r.body = method == "GET" ? "" : method == "POST" ? "=" : "0";
        auto auth = MakeRequestAuth(cipher_, device, r.body, method != "GET");
        r.token = auth.token;
        r.sign = auth.sign;
        r.hasSign = method != "GET";
        r.contentType = method == "POST" ? "application/x-www-form-urlencoded" : "multipart/form-data";
        auto reply = service_->Handle(r);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return json::parse(reply.body);
    }
    static std::pair<int, int> Lives(const json& reply) {
        EXPECT_EQ(reply.value("code", 0), 1) << reply.dump();
        return {reply["data"].value("times", -1), reply["data"].value("next", -1)};
    }

    testing::TempDir dir_;
    ServerSettings settings_;
    engine::crypto::TextCipher cipher_ = testing::GameCipher();
    std::int64_t now_ = kMorning;
    std::unique_ptr<GameService> service_;
};

TEST_F(EcomLivesTest, LivesFallPerLiveAndAllComeBackTheNextServerDay) {
    EXPECT_EQ(Lives(Call("GET")), std::make_pair(2, 0));
    EXPECT_EQ(Lives(Call("POST")), std::make_pair(1, 14 * 3600));
    EXPECT_EQ(Lives(Call("POST")), std::make_pair(0, 14 * 3600));
    // None left: the spend is refused and changes nothing.
    EXPECT_EQ(Call("POST").value("code", -1), 0);
    EXPECT_EQ(Lives(Call("GET")), std::make_pair(0, 14 * 3600));
    // Another device keeps its own lives.
    EXPECT_EQ(Lives(Call("GET", kOtherDevice)), std::make_pair(2, 0));
    // One second before midnight, then the next day.
    now_ = kMorning + (14 * 3600 - 1) * kSecond;
    EXPECT_EQ(Lives(Call("GET")), std::make_pair(0, 1));
    now_ = kMorning + 14 * 3600 * kSecond;
    EXPECT_EQ(Lives(Call("GET")), std::make_pair(2, 0));
    EXPECT_EQ(Lives(Call("POST")), std::make_pair(1, 24 * 3600));
}

TEST_F(EcomLivesTest, AVideoGivesOneLifeBackUpToTheDaysRefills) {
    Call("POST");
    Call("POST");
    EXPECT_EQ(Lives(Call("PUT")), std::make_pair(1, 14 * 3600));
    EXPECT_EQ(Call("PUT").value("code", -1), 0);  // the day's one refill is used
    EXPECT_EQ(Lives(Call("POST")), std::make_pair(0, 14 * 3600));
    EXPECT_EQ(Call("POST").value("code", -1), 0);
    // The next day starts with the day's lives and no refill used.
    now_ += 24 * 3600 * kSecond;
    EXPECT_EQ(Lives(Call("PUT")), std::make_pair(3, 0));
}

}  // namespace
}  // namespace GameServer
