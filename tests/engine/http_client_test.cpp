/*
 * Tests the HTTP client against a real server on the loopback address, which runs in its own
 * thread and mostly echoes what it got. A test sends a request, then polls the client as a frame
 * loop would; the reply reaches the handle and the callback inside a poll, not when it comes off
 * the wire. The last tests use the shared client instead, which the frame loop polls, and reset it
 * afterwards. Reachability is shared by the process too, so the fixture resets it after a test.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/net/form.h"
#include "engine/net/reachability.h"

namespace engine::net {
namespace {

using namespace std::chrono_literals;

HttpRequest Request(HttpMethod method, std::string url, HttpHeaders headers = {}, std::string body = {},
                    std::string contentType = {}) {
    HttpRequest r;
    r.method = method;
    r.url = std::move(url);
    r.headers = std::move(headers);
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}
HttpRequest Get(std::string url, std::chrono::milliseconds timeout = {}) {
    auto r = Request(HttpMethod::Get, std::move(url));
    r.timeout = timeout;
    return r;
}

// Echoes what it received: "METHOD|content type|token|sign|body".
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            // Counts requests that really arrived, so a test can show that one was not sent. It is
            // atomic because handlers run on the server's threads while the test reads it.
            ++hits_;
            std::string body = req.body;
            // The server library puts multipart fields in files and not in the body, so they are
            // added here as "name=content;" to be seen in the echo.
            for (const auto& [name, file] : req.files) body += name + "=" + file.content + ";";
            res.set_header("X-Reply", "yes");
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("token") + "|" + req.get_header_value("sign") + "|" + body,
                            "text/plain");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);
        server_.Put("/echo", echo);
        server_.Get("/refuse", [](const httplib::Request&, httplib::Response& res) {
            res.status = 403;
            res.set_content(R"({"error":"名字不行->detail"})", "application/json");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(150ms);
            res.set_content("late", "text/plain");
        });
        // Binding comes before the thread starts, so the port is known to the test without any
        // exchange between threads.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // The wait after this line keeps a test from sending, or TearDown from stopping, before
        // the server is running.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        // The client goes first, while its server still exists. The stop has to come before the
        // join, because the thread stays in listen_after_bind until then.
        client_.reset();
        server_.stop();
        thread_.join();
        Reachability::Reset();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Polls like a frame loop, bounded.
    void RunUntilDone(const HttpHandle& handle) {
        // 500 rounds of up to 10 ms bound the wait at about five seconds, so a lost reply fails
        // the test instead of hanging it.
        for (int frame = 0; frame < 500 && !handle.IsDone(); ++frame) client_->PollFor(10ms);
        // A failed ASSERT leaves this helper alone, not the test that called it: Run would still
        // go on to read the response.
        ASSERT_TRUE(handle.IsDone());
    }
    HttpResponse Run(HttpRequest request) {
        auto handle = client_->Send(std::move(request));
        RunUntilDone(handle);
        return handle.Response();
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> hits_{0};
    std::unique_ptr<HttpClient> client_ = std::make_unique<HttpClient>();
};

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePollAndOnce) {
    int calls = 0;
    auto get = Request(HttpMethod::Get, Url("/echo"), {{"token", "abc"}});
    auto handle = client_->Send(get, [&](const HttpResponse& r) {
        ++calls;
        EXPECT_TRUE(r.Ok());
        EXPECT_EQ(r.status, 200);
        // The empty places are the content type, the sign and the body, none of which this request
        // has.
        EXPECT_EQ(r.body, "GET||abc||");
        EXPECT_EQ(r.Header("x-reply"), "yes");  // header names compare without case
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle.IsDone());
    RunUntilDone(handle);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 5; ++i) client_->Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client_->InFlight(), 0u);
}

TEST_F(HttpClientTest, BodiesAreSentAsTheExactBytes) {
    std::string form = EncodeForm({{"nickname", "桃花 村&=1"}, {"", ""}});
    // A space becomes %20, not a plus sign, and the & and = inside a value become %26 and %3D, so
    // they can't be taken for separators. The pair with empty name and value is kept and gives the
    // "&=" at the end.
    EXPECT_EQ(form, "nickname=%E6%A1%83%E8%8A%B1%20%E6%9D%91%26%3D1&=");
    auto post = Run(Request(HttpMethod::Post, Url("/echo"), {{"token", "t"}, {"sign", "s"}}, form,
                            "application/x-www-form-urlencoded"));
    EXPECT_EQ(post.body, "POST|application/x-www-form-urlencoded|t|s|" + form);

    // An empty body does not drop the content type: it is still sent.
    auto empty = Run(Request(HttpMethod::Post, Url("/echo"), {}, "", "application/x-www-form-urlencoded"));
    EXPECT_EQ(empty.body, "POST|application/x-www-form-urlencoded|||");

    // Here the content type comes as a plain header with the contentType field left empty, and it
    // must arrive once and unchanged.
    auto put = Run(Request(HttpMethod::Put, Url("/echo"), {{"Content-Type", "application/json"}, {"token", "t"}},
                           R"({"名":"村"})"));
    EXPECT_EQ(put.body, "PUT|application/json|t||{\"名\":\"村\"}");

    auto multipartRequest = Request(HttpMethod::Post, Url("/echo"));
    multipartRequest.multipart = {{"a", "1", "", ""}, {"b", "村", "", ""}};
    auto multipart = Run(multipartRequest);
    // The boundary is not known beforehand, so this looks for the parts of the echo around it
    // instead of comparing the whole.
    EXPECT_NE(multipart.body.find("multipart/form-data; boundary="), std::string::npos) << multipart.body;
    EXPECT_NE(multipart.body.find("a=1;b=村;"), std::string::npos) << multipart.body;
}

TEST_F(HttpClientTest, HttpErrorsAndNetworkErrorsAreTold) {
    auto refused = Run(Get(Url("/refuse")));
    EXPECT_FALSE(refused.networkError);
    // A reply with an error status is still a reply: HttpError is true, networkError is false, and
    // headers and body can be read. Without a reply it is the other way round, and the status is
    // 0.
    EXPECT_TRUE(refused.HttpError());
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.Header("Content-Type"), "application/json");
    EXPECT_EQ(refused.body, R"({"error":"名字不行->detail"})");

    auto missing = Run(Get(Url("/nothing")));
    EXPECT_EQ(missing.status, 404);

    // A port nobody listens on, and one that accepts but never answers.
    int quiet = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system choose a free one; getsockname then reads back
    // which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(quiet, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t length = sizeof addr;
    getsockname(quiet, reinterpret_cast<sockaddr*>(&addr), &length);
    std::string quietUrl = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

    auto closed = Run(Get(quietUrl, 1s));  // bound, not listening: refused
    EXPECT_TRUE(closed.networkError);
    EXPECT_EQ(closed.status, 0);
    EXPECT_FALSE(closed.HttpError());

    // From here the system completes connections on the same port by itself, though nothing
    // accepts them. The request therefore connects, gets no answer, and has to end by its 150 ms
    // timeout.
    ASSERT_EQ(listen(quiet, 4), 0);
    auto timedOut = Run(Get(quietUrl, 150ms));
    EXPECT_TRUE(timedOut.networkError);
    EXPECT_FALSE(timedOut.errorText.empty());
    close(quiet);
}

TEST_F(HttpClientTest, ManyRequestsInFlightEachCompleteOnce) {
    // Fewer than the test server's worker threads: it holds one per kept-alive connection.
    constexpr int kRequests = 6;
    // One counter for each request, so a reply that was lost and another delivered twice can't
    // cancel out. The callbacks take i by value, because the loop variable is gone by the time
    // they run.
    std::vector<int> calls(kRequests, 0);
    std::vector<HttpHandle> handles;
    for (int i = 0; i < kRequests; ++i)
        handles.push_back(client_->Send(Get(Url("/echo")), [&calls, i](const HttpResponse&) { ++calls[i]; }));
    // A callback may start another request; it runs in a later Poll.
    bool chainedDone = false;
    // The inner Send and the push to handles happen while the client is inside PollFor, so it must
    // accept new requests while it is handing out replies.
    handles.push_back(client_->Send(Get(Url("/echo")), [&](const HttpResponse&) {
        handles.push_back(client_->Send(Get(Url("/echo")), [&](const HttpResponse&) { chainedDone = true; }));
    }));
    for (int frame = 0; frame < 500 && !chainedDone; ++frame) client_->PollFor(10ms);
    EXPECT_TRUE(chainedDone);
    for (int i = 0; i < kRequests; ++i) EXPECT_EQ(calls[i], 1) << i;
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
    bool called = false;
    auto handle = client_->Send(Get(Url("/echo")), [&](const HttpResponse&) { called = true; });
    // Cancelling finishes the handle at once, with no poll needed, and marks the response as a
    // network error so that code waiting on the handle does not wait for ever.
    client_->Cancel(handle);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(handle.Response().networkError);
    // About 100 ms of polling gives a reply that was already on its way the time to arrive and be
    // dropped.
    for (int i = 0; i < 20; ++i) client_->PollFor(5ms);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ASwitchedOffNetworkFailsRequestsWithoutSendingThem) {
    std::vector<NetworkReach> heard;
    // The listener hears changes and not the state at the moment it is added, which is why two
    // overrides give exactly two entries below.
    Reachability::AddListener([&](NetworkReach r) { heard.push_back(r); });
    Reachability::SetOverride(NetworkReach::NotReachable);
    EXPECT_EQ(Reachability::Current(), NetworkReach::NotReachable);

    bool called = false;
    auto handle = client_->Send(Get(Url("/echo")), [&](const HttpResponse& r) {
        called = true;
        EXPECT_TRUE(r.networkError);
    });
    EXPECT_FALSE(called);  // even a refusal arrives in Poll, as a reply would
    client_->Poll();
    EXPECT_TRUE(called);
    // Has to be checked before the request further down, which does reach the server and raises
    // the count.
    EXPECT_EQ(hits_, 0);

    Reachability::SetOverride(NetworkReach::ViaLocalArea);
    EXPECT_TRUE(Run(Get(Url("/echo"))).Ok());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], NetworkReach::NotReachable);
    EXPECT_EQ(heard[1], NetworkReach::ViaLocalArea);
}

}  // namespace
}  // namespace engine::net

#include "engine/core/frame_loop.h"
#include "engine/core/reset.h"

namespace engine::net {
namespace {

TEST_F(HttpClientTest, SharedClientAnswersInsideTheFrameLoop) {
    std::string body;
    HttpClient::Main().Send(Get(Url("/echo")), [&](const HttpResponse& r) { body = r.body; });
    // No poll is called here: Step alone must drive the shared client. The sleep gives the
    // transfer time, and 300 rounds bound the wait.
    for (int frame = 0; frame < 300 && body.empty(); ++frame) {
        FrameLoop::Step();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(body, "GET||||");
    Resets::ResetAll();  // drops the shared client and its frame hook
    // One more step after the reset shows that the loop no longer calls into the client that is
    // gone.
    FrameLoop::Step();
}

}  // namespace
}  // namespace engine::net

#include "engine/net/network_wait.h"

namespace engine::net {
namespace {

// A stepped host waits for the reply before the next frame, and the callback still runs inside
// that frame; a reply slower than the cap leaves the wait with the transfer still on the way.
TEST_F(HttpClientTest, NetworkWaitHoldsTheNextFrameUntilTheReplyIsIn) {
    std::string body;
    bool calledDuringWait = false;
    HttpClient::Main().Send(Get(Url("/slow")), [&](const HttpResponse& r) { body = r.body; });
    // The server holds this reply for 150 ms, so a cap of 20 ms runs out first. That returns false
    // and leaves the request going, for the next wait to pick up.
    EXPECT_FALSE(NetworkWait::UntilIdle(20ms));
    EXPECT_TRUE(NetworkWait::UntilIdle(5000ms));
    // Taken before Step, while the reply is already in: the body must still be empty, since
    // waiting alone may not run callbacks.
    calledDuringWait = !body.empty();
    FrameLoop::Step();
    EXPECT_FALSE(calledDuringWait);
    EXPECT_EQ(body, "late");
    EXPECT_TRUE(NetworkWait::UntilIdle(0ms));  // nothing on the way: at once
    Resets::ResetAll();
}

}  // namespace
}  // namespace engine::net
