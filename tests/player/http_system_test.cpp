// The game-server client against the real village-server over loopback: what the server accepts,
// what the player is shown when it refuses, and what happens when it cannot be reached.
#include "player/net/http_system.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/paths.h"
#include "engine/net/http_client.h"
#include "framework/encrypt_tool.h"
#include "framework/localization.h"
#include "player/net/get_device_info.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/time_record.h"
#include "tests/player/net_fixture.h"

namespace Game {
namespace {

using nlohmann::json;
using testing::Reply;

constexpr std::string_view kWifi = HttpSystem::kHttpErrorToast;
constexpr std::string_view kNetwork = HttpSystem::kNetworkErrorToast;
constexpr std::string_view kUfo = HttpSystem::kRetriesUsedUpToast;

class HttpSystemTest : public testing::NetTest {
protected:
    // Starts `task` and runs frames until its reply is in.
    Reply Run(engine::Task task, Reply& reply) {
        engine::Jobs::Start(std::move(task));
        EXPECT_TRUE(RunUntilReplied(reply));
        return reply;
    }
    static json Envelope(const Reply& reply) {
        EXPECT_TRUE(reply.body) << "no reply";
        return reply.body ? json::parse(*reply.body, nullptr, false) : json();
    }
};

TEST_F(HttpSystemTest, AddressesComeFromTheAddressFileTheHostOptionAndTheRequestTable) {
    StartServer();
    const std::string host = "http://127.0.0.1:" + std::to_string(server_->Port());
    EXPECT_EQ(Http().HostAddress(), host + "/api/");
    EXPECT_EQ(Http().ApiVersion(), "v1/");
    EXPECT_EQ(HttpSystem::URL(), host + "/api/v1/");
}

// The server proves every request's token and, for POST and PUT, its sign over the bytes sent.
TEST_F(HttpSystemTest, TheServerAcceptsTokenAndSignOfEveryVerb) {
    StartServer();
    Reply get, post, nullForm, put, jsonPut, chinesePost;
    Run(Http().AsyncGet("timeRecord?index=3", Into(get)), get);
    EXPECT_EQ(Envelope(get), json({{"code", 1}, {"msg", ""}, {"data", 1}}));

    Run(Http().AsyncPost("user", engine::net::FormFields{{"gdp", "1200"}}, Into(post)), post);
    EXPECT_EQ(Envelope(post)["code"], 1);
    // No form: no body, and the sign covers the token and the random string alone.
    Run(Http().AsyncPost("offline", std::nullopt, Into(nullForm)), nullForm);
    EXPECT_EQ(Envelope(nullForm)["code"], 1);
    Run(Http().AsyncPost("changeName", engine::net::FormFields{{"nickname", "幸福村 A&B=1"}}, Into(chinesePost)),
        chinesePost);
    EXPECT_EQ(Envelope(chinesePost)["code"], 1);

    // No body is sent as "0"; a JSON body with Chinese text is signed as the UTF-8 bytes sent.
    Run(Http().Put("offline", std::nullopt, false, Into(put)), put);
    EXPECT_EQ(Envelope(put)["code"], 1);
    Run(Http().Put("offline", R"({"name":"小村"})", true, Into(jsonPut)), jsonPut);
    EXPECT_EQ(Envelope(jsonPut)["code"], 1);

    EXPECT_TRUE(Toasts().empty());
}

TEST_F(HttpSystemTest, TokenCarriesTheRandomStringAndDeviceIdAndIsNewEachTime) {
    const std::string first = Http().GetToken();
    const std::string random = Http().RandomString();
    EXPECT_EQ(Framework::EncryptTool::Decrypt(first), random + GetDeviceInfo::UUID());
    EXPECT_EQ(random.size(), 10u);
    EXPECT_EQ(random.find_first_not_of(HttpSystem::baseStr), std::string::npos);
    EXPECT_NE(Http().GetToken(), first);
    EXPECT_EQ(Http().DataEncryption("tok", "a=1"), HttpSystem::sha256("toka=1" + Http().RandomString()));
}

// The refusals the server words itself: the player sees the text before "->".
TEST_F(HttpSystemTest, AServerErrorShowsItsTextBeforeTheArrowThenRepliesNothing) {
    StartServer(R"({"sensitiveWords": ["坏蛋"]})");
    int sensitive = 0;
    Http().onSensitiveWordRefused = [&] { ++sensitive; };

    Reply badName;
    Run(Http().AsyncPost("changeName", engine::net::FormFields{{"nickname", "大坏蛋"}}, Into(badName)), badName);
    EXPECT_EQ(timeline_, (std::vector<std::string>{"toast:名字中含有敏感词", "reply:null"}));
    EXPECT_EQ(sensitive, 1);

    Reply badGdp;
    Run(Http().AsyncPost("user", engine::net::FormFields{{"gdp", "lots"}}, Into(badGdp)), badGdp);
    EXPECT_EQ(Toasts().back(), "请求参数有误");
    EXPECT_FALSE(badGdp.body);
    EXPECT_EQ(sensitive, 1);
}

// Error bodies as the standard handling reads them (no server needed to make them).
TEST_F(HttpSystemTest, ErrorBodyTable) {
    const std::string sensitiveText = Framework::Localization::Get("SensitiveWord");
    const std::string friendsText = Framework::Localization::Get("AddFriends");
    ASSERT_FALSE(sensitiveText.empty());
    ASSERT_FALSE(friendsText.empty());
    int sensitive = 0, friends = 0;
    Http().onSensitiveWordRefused = [&] { ++sensitive; };
    Http().onAddFriendsRefused = [&] { ++friends; };

    struct Case {
        std::string contentType, body;
        std::vector<std::string> toasts;
        int sensitive, friends;
    };
    const Case cases[] = {
        {"application/json", R"({"error":"次数不足->index 3"})", {"次数不足"}, 0, 0},
        {"application/json", R"({"error":"A->B->C"})", {"A"}, 0, 0},  // cut at the first arrow
        {"application/json; charset=utf-8", R"({"error":"整段文字"})", {"整段文字"}, 0, 0},
        {"application/json", json{{"error", sensitiveText + "->nickname"}}.dump(), {sensitiveText}, 1, 0},
        {"application/json", json{{"error", sensitiveText}}.dump(), {sensitiveText}, 0, 0},  // no arrow: no flag
        {"application/json", json{{"error", friendsText + "->apply"}}.dump(), {friendsText}, 0, 1},
        {"application/json", json{{"error", "->nothing to show"}}.dump(), {}, 0, 0},  // no empty toast, no flag
        {"application/json", "", {}, 0, 0},
        {"application/json", "not json", {}, 0, 0},
        {"application/json", R"({"error": 5})", {}, 0, 0},
        {"text/html", "<h1>502</h1>", {std::string(kWifi)}, 0, 0},
        {"", "", {std::string(kWifi)}, 0, 0},
    };
    for (const auto& k : cases) {
        timeline_.clear();
        sensitive = friends = 0;
        engine::net::HttpResponse r;
        r.status = 400;
        r.headers = {{"Content-Type", k.contentType}};
        r.body = k.body;
        Reply reply;
        Http().WebRequestHandle(r, Into(reply));
        EXPECT_EQ(Toasts(), k.toasts) << k.body;
        EXPECT_EQ(timeline_.back(), "reply:null") << k.body;
        EXPECT_EQ(sensitive, k.sensitive) << k.body;
        EXPECT_EQ(friends, k.friends) << k.body;
    }
}

// A reply the game cannot use leaves one error line naming its request, whichever checks refuse
// it after the client's; a sound reply, and the server's own worded refusal, leave none.
TEST_F(HttpSystemTest, EveryRefusedReplyLeavesOneLineNamingItsRequest) {
    struct Case {
        long status;
        std::string body;
        bool refused;
    };
    const Case cases[] = {
        {200, R"({"code":1,"msg":"","data":3})", false},
        {200, R"({"code":0,"msg":"今日次数已用完","data":""})", false},
        {400, R"({"error":"次数不足->index 3"})", false},
        {200, "\x17garbage", true},
        {200, R"({"code":"1","data":3})", true},
        {200, R"({"code":-1,"data":3})", true},
        {200, R"([1,2])", true},
        {200, R"({"code":1,"data":)" + std::string(100, '[') + std::string(100, ']') + "}", true},
        {500, R"({"error":"服务器出错->database or disk is full"})", true},
        {400, "<h1>bad</h1>", true},
    };
    for (const auto& c : cases) {
        engine::net::HttpResponse r;
        r.status = c.status;
        r.headers = {{"Content-Type", c.body.starts_with("<") ? "text/html" : "application/json"}};
        r.body = c.body;
        const auto before = Messages(engine::LogType::Error).size();
        // The feature refuses what does not read as its reply too: still one line.
        Http().WebRequestHandle(
            r,
            [](const std::optional<std::string>& text) {
                if (text) ReadReply<RecordNumRespond>(*text);
            },
            "GET /api/v1/timeRecord?index=3");
        const auto errors = Messages(engine::LogType::Error);
        ASSERT_EQ(errors.size() - before, c.refused ? 1u : 0u) << c.body;
        if (c.refused) {
            EXPECT_NE(errors.back().find(" GET /api/v1/timeRecord?index=3："), std::string::npos) << errors.back();
        }
    }
}

TEST_F(HttpSystemTest, AnHttpErrorWithoutJsonShowsTheWifiToast) {
    StartServer();
    Reply missing;
    Run(Http().AsyncGetByURL(server_->Base() + "update/no-such-file", Into(missing)), missing);
    EXPECT_EQ(timeline_, (std::vector<std::string>{"toast:" + std::string(kWifi), "reply:null"}));
}

TEST_F(HttpSystemTest, AStoppedServerRepliesNothingThenShowsTheNetworkToastWithoutHoldingUpFrames) {
    StartServer();
    engine::net::HttpClient::ResetMain();  // no open connection holds the server's shutdown
    server_->Stop();

    Reply get, post, put;
    engine::Jobs::Start(Http().AsyncGet("serverTime", Into(get)));
    engine::Jobs::Start(Http().AsyncPost("user", engine::net::FormFields{{"gdp", "1"}}, Into(post)));
    engine::Jobs::Start(Http().Put("offline", std::nullopt, false, Into(put)));
    EXPECT_TRUE(Http().Post("heartBeat"));  // in flight: its outcome is never looked at
    // Frame after frame runs while the requests fail: nothing waits on the network.
    ASSERT_TRUE(RunUntil([&] { return get.calls && post.calls && put.calls; }));
    EXPECT_FALSE(get.body || post.body || put.body);
    // Each caller hears before its toast; the fire-and-forget post shows nothing.
    StepFrames(30);
    EXPECT_EQ(get.calls + post.calls + put.calls, 3);
    const std::vector<std::string> pair = {"reply:null", "toast:" + std::string(kNetwork)};
    std::vector<std::string> pairs;
    for (int i = 0; i < 3; ++i) pairs.insert(pairs.end(), pair.begin(), pair.end());
    EXPECT_EQ(timeline_, pairs);

    // No callback: the player is still told.
    timeline_.clear();
    engine::Jobs::Start(Http().AsyncGet("offline", {}));
    ASSERT_TRUE(RunUntil([&] { return !timeline_.empty(); }));
    EXPECT_EQ(timeline_, (std::vector<std::string>{pair[1]}));
}

TEST_F(HttpSystemTest, WithoutAnAddressFileEveryRequestFailsAtOnce) {
    Framework::EncryptTool::InitEncoding();  // the key is read before the content goes away
    engine::Paths::SetContentRoot(dir_.Path() / "empty");
    Reply get;
    engine::Jobs::Start(Http().AsyncGet("serverTime", Into(get)));
    StepFrames(2);
    EXPECT_EQ(timeline_, (std::vector<std::string>{"reply:null", "toast:" + std::string(kNetwork)}));
    EXPECT_TRUE(Logged(engine::LogType::Error, "HttpRequestAddress.json"));
    EXPECT_FALSE(Http().Post("heartBeat"));
}

// A series of the retrying GET against a server that is gone: 4 attempts, one UFO toast.
TEST_F(HttpSystemTest, TheRetryingGetGivesUpAfterFourAttemptsWithOneToast) {
    StartServer();
    engine::net::HttpClient::ResetMain();
    server_->Stop();

    Reply reply;
    int attempts = 0;
    std::function<void()> send = [&] {
        ++attempts;
        engine::Jobs::Start(Http().SeverTimeAsyncGet("serverTime", Into(reply), send));
    };
    Http().isSeverTimeRequest = 0;
    send();
    ASSERT_TRUE(RunUntilReplied(reply));
    StepFrames(30);
    EXPECT_EQ(attempts, 4);
    EXPECT_EQ(timeline_, (std::vector<std::string>{"reply:null", "toast:" + std::string(kUfo)}));
    EXPECT_EQ(Http().isSeverTimeRequest, 4);

    // A fifth failure in the same series: nothing more to show.
    Reply late;
    engine::Jobs::Start(Http().SeverTimeAsyncGet("serverTime", Into(late)));
    ASSERT_TRUE(RunUntilReplied(late));
    EXPECT_EQ(Toasts().size(), 1u);

    // Without an owner's restart the client re-sends by itself; its counter is its own.
    timeline_.clear();
    Reply offline;
    Http().isOfflineRequest = 0;
    engine::Jobs::Start(Http().OfflineRevenueAsyncGet("offline", Into(offline)));
    ASSERT_TRUE(RunUntilReplied(offline));
    StepFrames(30);
    EXPECT_EQ(offline.calls, 1);
    EXPECT_EQ(timeline_, (std::vector<std::string>{"reply:null", "toast:" + std::string(kUfo)}));
    EXPECT_EQ(Http().isOfflineRequest, 4);
}

TEST_F(HttpSystemTest, TheRetryingGetAnswersAndKeepsItsCounterOrFailsQuietlyOnAJsonError) {
    StartServer();
    Reply time, refused;
    Http().isSeverTimeRequest = 2;
    Run(Http().SeverTimeAsyncGet("serverTime", Into(time)), time);
    EXPECT_EQ(Envelope(time)["code"], 1);
    EXPECT_EQ(Http().isSeverTimeRequest, 2);

    Run(Http().SeverTimeAsyncGet("no/such/address", Into(refused)), refused);
    EXPECT_FALSE(refused.body);
    EXPECT_TRUE(Toasts().empty());
}

// A server that takes the connection and never answers: the 1 s limit makes it a network failure.
TEST_F(HttpSystemTest, ATimeOutIsANetworkFailure) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    UseServerPort(ntohs(address.sin_port));

    Reply reply;
    Http().isSeverTimeRequest = HttpSystem::kRetries;  // the last attempt of a series
    engine::Jobs::Start(Http().SeverTimeAsyncGet("serverTime", Into(reply)));
    StepFrames(3);
    EXPECT_EQ(reply.calls, 0);  // still waiting, and the frames go on
    ASSERT_TRUE(RunUntilReplied(reply));
    EXPECT_EQ(timeline_, (std::vector<std::string>{"reply:null", "toast:" + std::string(kUfo)}));
    close(listener);
}

}  // namespace
}  // namespace Game
