// The live anchor upload: stored per device, replaced by the next upload, kept across a restart
// of the server; a body without an anchor id is refused and stores nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/game_service.h"
#include "server/protocol/request_auth.h"
#include "tests/server/server_support.h"

namespace GameServer {
namespace {

using testing::kDevice;
using testing::kOtherDevice;

class LiveAnchorTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void Start() {
        service_.reset();
        std::string error;
        auto db = Database::Open(dir_.Path() / "server.db", &error);
        ASSERT_TRUE(db) << error;
        service_ = std::make_unique<GameService>(std::move(*db), settings_, cipher_, [] { return 1798336800000; });
    }
    Response Put(const std::string& body, const std::string& device = kDevice) {
        Request r;
        r.method = "PUT";
        r.target = "uploadSupervisor";
        r.body = body;
        auto auth = MakeRequestAuth(cipher_, device, r.body, true);
        r.token = auth.token;
        r.sign = auth.sign;
        r.hasSign = true;
        r.contentType = "application/json";
        return service_->Handle(r);
    }
    // The anchor stored for a device, read from the file itself; -2 when there is none.
    int Stored(const std::string& device) {
        service_.reset();
        std::string error;
        auto db = Database::Open(dir_.Path() / "server.db", &error);
        auto rows = db->Query(
            "SELECT l.avatar_id FROM live_anchors l JOIN accounts a ON a.user_id = l.user_id WHERE a.device_id = ?1",
            {device});
        const int id = rows.empty() ? -2 : static_cast<int>(AsInt(rows[0].at(0)));
        db.reset();
        Start();
        return id;
    }

    testing::TempDir dir_;
    ServerSettings settings_;
    engine::crypto::TextCipher cipher_ = testing::GameCipher();
    std::unique_ptr<GameService> service_;
};

TEST_F(LiveAnchorTest, EachDeviceKeepsItsLastAnchorAcrossRestarts) {
    EXPECT_EQ(Put(R"({"avatar_id": 3})").status, 200);
    EXPECT_EQ(Put(R"({"avatar_id": 7})", kOtherDevice).status, 200);
    auto reply = Put(R"({"avatar_id": 5})");
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(nlohmann::json::parse(reply.body).value("code", 0), 1);
    EXPECT_EQ(Stored(kDevice), 5);
    EXPECT_EQ(Stored(kOtherDevice), 7);
    EXPECT_EQ(Put(R"({"avatar_id": -1})").status, 200);
    EXPECT_EQ(Stored(kDevice), -1);
}

TEST_F(LiveAnchorTest, MalformedOrOutOfRangeBodiesAreRefused) {
    for (
        const char* body :
        {"", "7", R"({"avatar":1})", R"({"avatar_id":"1"})", R"({"avatar_id":1.5})", R"({"avatar_id":-2})",
         R"({"avatar_id":99999999999})",
         // 2^64-1 and 2^64-2 must not wrap to -1 ("clear the anchor") or -2
         R"({"avatar_id":18446744073709551615})", R"({"avatar_id":18446744073709551614})",
         R"({"avatar_id":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})"}) {
        EXPECT_EQ(Put(body).status, 400) << body;
    }
    EXPECT_EQ(Stored(kDevice), -2);
}

}  // namespace
}  // namespace GameServer
