// The real village-server over loopback, driven by the engine's HTTP client the way the game
// drives it: requests in the game's form, Poll() once a "frame".
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/io/file.h"
#include "engine/net/http_client.h"
#include "server/protocol/request_auth.h"
#include "server/protocol/signed_request.h"
#include "tests/server/server_support.h"

namespace GameServer {
namespace {

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using nlohmann::json;
using namespace std::chrono_literals;
using testing::ServerProcess;
using testing::TempDir;

constexpr const char* kLoopbackDevice = "00112233445566778899aabbccddeeff";
constexpr const char* kSecondDevice = "ffeeddccbbaa99887766554433221100";

class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::file::WriteAll(content_ / "ver", "{\"version\":3}");
        Start();
    }
    void Start() {
        server_ = std::make_unique<ServerProcess>(dir_.Path() / "data", content_);
        ASSERT_TRUE(server_->Started());
    }

    // Sends and polls like a frame loop until the reply is in (bounded: never hangs a test).
    HttpResponse Run(HttpRequest request) {
        int calls = 0;
        HttpResponse seen;
        auto handle = client_->Send(std::move(request), [&](const HttpResponse& r) {
            ++calls;
            seen = r;
        });
        for (int frame = 0; frame < 1000 && !handle.IsDone(); ++frame) client_->PollFor(10ms);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(calls, 1);
        return seen;
    }
    HttpResponse Get(const std::string& address, const std::string& device = kLoopbackDevice) {
        return Run(MakeSignedGet(cipher_, device, server_->Api() + address, 3s));
    }
    HttpResponse Post(const std::string& address, engine::net::FormFields form,
                      const std::string& device = kLoopbackDevice) {
        return Run(MakeSignedPost(cipher_, device, server_->Api() + address, form));
    }
    static json Data(const HttpResponse& r) {
        EXPECT_TRUE(r.Ok()) << r.status << " " << r.errorText << " " << r.body;
        auto j = json::parse(r.body, nullptr, false);
        EXPECT_EQ(j.value("code", 0), 1) << r.body;
        return j.contains("data") ? j["data"] : json();
    }

    TempDir dir_;
    std::filesystem::path content_ = dir_.Path() / "update";
    engine::crypto::TextCipher cipher_ = testing::GameCipher();
    std::unique_ptr<ServerProcess> server_;
    // Declared after the server so it goes first: its open keep-alive connections would make
    // the server's shutdown wait for them.
    std::unique_ptr<HttpClient> client_ = std::make_unique<HttpClient>();
};

TEST_F(LoopbackTest, AnswersTheGamesRequests) {
    auto time = Data(Get("serverTime"));
    EXPECT_GE(std::to_string(time["timestamp"].get<std::int64_t>()).size(), 10u);

    EXPECT_EQ(Data(Get("timeRecord?index=3")), 1);
    std::string token = Data(Post("timeRecord", {{"index", "3"}}));
    EXPECT_TRUE(CheckSpendToken(cipher_, token, kLoopbackDevice, 3));
    EXPECT_EQ(Data(Get("timeRecord?index=3")), 0);

    Data(Post("changeName", {{"nickname", "桃花村 村"}}));
    EXPECT_EQ(Data(Post("user", {{"gdp", "1"}}))["nickname"], "桃花村 村");
    Data(Post("offline", engine::net::FormFields{{"", ""}}));
    // The offline clear: no body ("0"), "multipart/form-data" without a boundary.
    Data(Run(MakeSignedPut(cipher_, kLoopbackDevice, server_->Api() + "offline", std::nullopt, false)));
    Data(Run(MakeSignedPut(cipher_, kLoopbackDevice, server_->Api() + "offline", R"({"村":"名"})", true)));
    EXPECT_EQ(Data(Get("offline")), 0);

    auto switches = Run(MakeSignedGet(cipher_, kLoopbackDevice, server_->Base() + "adConfig.json", 3s));
    EXPECT_EQ(Data(switches)["switches"]["UFOAD"], 1.0);
    auto ver = Run(MakeSignedGet(cipher_, kLoopbackDevice, server_->Base() + "update/ver", 3s));
    EXPECT_TRUE(ver.Ok());
    EXPECT_EQ(ver.body, "{\"version\":3}");
    EXPECT_EQ(
        Run(MakeSignedGet(cipher_, kLoopbackDevice, server_->Base() + "update/%2E%2E/data/server_settings.json", 3s))
            .status,
        404);
}

// A rehearsal's server starts its clock where it is told and runs on from there.
TEST_F(LoopbackTest, TheClockStartsWhereItIsToldAndRunsOn) {
    constexpr std::int64_t kMorning = 1772443800000;  // 2026-03-02 09:30 UTC
    server_.reset();
    server_ = std::make_unique<ServerProcess>(dir_.Path() / "data", content_, kMorning);
    ASSERT_TRUE(server_->Started());
    const auto first = Data(Get("serverTime"))["timestamp"].get<std::int64_t>();
    EXPECT_GE(first, kMorning);
    EXPECT_LT(first, kMorning + 60000);
    std::this_thread::sleep_for(1100ms);
    EXPECT_GT(Data(Get("serverTime"))["timestamp"].get<std::int64_t>(), first);
}

TEST_F(LoopbackTest, RefusalsArriveAsHttpErrorsWithAJsonErrorBody) {
    auto request = MakeSignedPost(cipher_, kLoopbackDevice, server_->Api() + "timeRecord",
                                  engine::net::FormFields{{"index", "1"}});
    request.body = "index=2";  // changed after signing
    auto reply = Run(std::move(request));
    EXPECT_FALSE(reply.networkError);
    EXPECT_EQ(reply.status, 401);
    EXPECT_NE(reply.Header("content-type").find("application/json"), std::string::npos);
    EXPECT_TRUE(json::parse(reply.body)["error"].get<std::string>().starts_with("身份校验失败->"));
}

TEST_F(LoopbackTest, RestartKeepsTheDatabaseAndDevicesAreAccounts) {
    Data(Post("timeRecord", {{"index", "1"}}));
    Data(Post("changeName", {{"nickname", "老村"}}));
    auto first = Data(Post("user", {{"gdp", "10"}}));
    auto second = Data(Post("user", {{"gdp", "20"}}, kSecondDevice));
    EXPECT_NE(first["user_id"], second["user_id"]);
    EXPECT_EQ(second["nickname"], "");

    client_ = std::make_unique<HttpClient>();  // a restarted game: no connection kept
    EXPECT_EQ(server_->Stop(), 0);
    Start();
    EXPECT_EQ(Data(Get("timeRecord?index=1")), 0);
    EXPECT_EQ(Data(Get("timeRecord?index=1", kSecondDevice)), 1);
    auto again = Data(Post("user", {{"gdp", "10"}}));
    EXPECT_EQ(again["user_id"], first["user_id"]);
    EXPECT_EQ(again["nickname"], "老村");
    EXPECT_EQ(again["rank"]["gdp"], 0.0);  // the second device is still ahead
}

TEST_F(LoopbackTest, AStoppedServerFailsFastAsANetworkError) {
    std::string api = server_->Api();
    server_->Stop();
    auto reply = Run(MakeSignedGet(cipher_, kLoopbackDevice, api + "serverTime", 1s));
    EXPECT_TRUE(reply.networkError);
    EXPECT_FALSE(reply.errorText.empty());
}

TEST_F(LoopbackTest, AServerThatNeverAnswersEndsInATimeOut) {
    // A listening socket that is never served: the connection opens, no reply comes.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t length = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/api/v1/serverTime";

    auto reply = Run(MakeSignedGet(cipher_, kLoopbackDevice, url, 200ms));
    EXPECT_TRUE(reply.networkError);
    close(fd);
}

}  // namespace
}  // namespace GameServer
