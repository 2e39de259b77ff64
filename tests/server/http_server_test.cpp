// The game server's HTTP face under load and abuse, in-process over loopback with plain sockets:
// bursts of connections, idle and stalled connections, oversized bodies.
#include "server/http_server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/server/server_support.h"

namespace GameServer {
namespace {

using namespace std::chrono_literals;

struct RawReply {
    int status = 0;  // 0: no reply within the wait
    std::string body;
};

class HttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto db = Database::Open(dir_.Path() / "server.db", &error);
        ASSERT_TRUE(db) << error;
        service_ = std::make_unique<GameService>(std::move(*db), ServerSettings{}, testing::GameCipher());
        http_ = std::make_unique<HttpServer>(*service_, UpdateFolder(dir_.Path()), workers_);
        port_ = http_->Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
    }
    void TearDown() override {
        for (int fd : sockets_) close(fd);
        http_->Stop();
        if (serving_.joinable()) serving_.join();
    }
    void Serve() {
        serving_ = std::thread([this] { http_->Run(); });
    }

    // A loopback connection to the server, closed at the end of the test.
    int Connect(bool blocking = true) {
        int fd = socket(AF_INET, SOCK_STREAM | (blocking ? 0 : SOCK_NONBLOCK), 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int rc = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        EXPECT_TRUE(rc == 0 || (!blocking && errno == EINPROGRESS)) << strerror(errno);
        sockets_.push_back(fd);
        return fd;
    }
    static void SendAll(int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            ASSERT_GT(n, 0) << strerror(errno);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    // Whether the server closes the connection within the wait.
    static bool ClosedWithin(int fd, std::chrono::milliseconds wait) {
        auto end = std::chrono::steady_clock::now() + wait;
        char buffer[4096];
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd pfd{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0) return false;
            if (recv(fd, buffer, sizeof buffer, 0) <= 0) return true;
        }
    }
    // One reply: its status line, headers and a Content-Length body.
    static RawReply ReadReply(int fd, std::chrono::milliseconds wait) {
        auto end = std::chrono::steady_clock::now() + wait;
        std::string text;
        RawReply reply;
        for (;;) {
            auto headersEnd = text.find("\r\n\r\n");
            if (headersEnd != std::string::npos) {
                auto at = text.find("Content-Length: ");
                std::size_t length = at < headersEnd ? std::stoul(text.substr(at + 16)) : 0;
                if (text.size() >= headersEnd + 4 + length) {
                    reply.status = std::stoi(text.substr(9, 3));
                    reply.body = text.substr(headersEnd + 4, length);
                    return reply;
                }
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd pfd{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0) return reply;
            char buffer[4096];
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return reply;
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }

    std::size_t workers_ = HttpServer::kWorkers;
    testing::TempDir dir_;
    std::unique_ptr<GameService> service_;
    std::unique_ptr<HttpServer> http_;
    int port_ = -1;
    std::thread serving_;
    std::vector<int> sockets_;
};

TEST_F(HttpServerTest, ABurstOfConnectionsWaitsInTheBacklog) {
    // Not serving yet: every connection of the burst must fit in the listening socket's queue.
    std::vector<pollfd> pending;
    for (int i = 0; i < 200; ++i) pending.push_back({Connect(false), POLLOUT, 0});
    int connected = 0;
    auto end = std::chrono::steady_clock::now() + 2s;
    while (!pending.empty() && std::chrono::steady_clock::now() < end &&
           poll(pending.data(), pending.size(), 100) >= 0) {
        std::erase_if(pending, [&](const pollfd& p) {
            if (!(p.revents & POLLOUT)) return false;
            int error = -1;
            socklen_t length = sizeof error;
            connected += getsockopt(p.fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            return true;
        });
    }
    EXPECT_EQ(connected, 200);
}

TEST_F(HttpServerTest, ANewRequestIsAnsweredWhile200IdleConnectionsAreOpen) {
    Serve();
    for (int i = 0; i < 200; ++i) Connect();
    int fd = Connect();
    SendAll(fd, "GET /adConfig.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(ReadReply(fd, 3s).status, 200);  // the game's client gives up after 1-3 s
}

TEST_F(HttpServerTest, IdleAndStalledConnectionsAreLetGo) {
    Serve();
    for (const char* sent : {"", "GET /adConfig.json HTTP/1.1\r\nHost: 127.0.0.1\r\n"}) {
        int fd = Connect();
        SendAll(fd, sent);
        EXPECT_TRUE(ClosedWithin(fd, 4s)) << '"' << sent << '"';
    }
}

TEST_F(HttpServerTest, BodiesOverTheLimitAreRefusedBeforeTheTokenCheck) {
    Serve();
    const std::string limit(64 * 1024, 'a');
    struct Case {
        const char* name;
        std::string request;
        int status;
    } cases[] = {
        {"POST over the limit",
         "POST /api/v1/timeRecord HTTP/1.1\r\nHost: x\r\nContent-Length: 65537\r\n\r\n" + limit + "a", 413},
        {"PUT over the limit", "PUT /api/v1/offline HTTP/1.1\r\nHost: x\r\nContent-Length: 65537\r\n\r\n" + limit + "a",
         413},
        {"chunked",
         "POST /api/v1/timeRecord HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n" +
             std::string(16, 'a') + "\r\n0\r\n\r\n",
         413},
        {"at the limit", "POST /api/v1/timeRecord HTTP/1.1\r\nHost: x\r\nContent-Length: 65536\r\n\r\n" + limit, 401},
    };
    for (const auto& c : cases) {
        int fd = Connect();
        SendAll(fd, c.request);
        auto reply = ReadReply(fd, 3s);
        EXPECT_EQ(reply.status, c.status) << c.name;
        auto error = nlohmann::json::parse(reply.body, nullptr, false).value("error", "");
        EXPECT_TRUE(error.starts_with(c.status == 413 ? "请求内容过大->" : "身份校验失败->"))
            << c.name << ": " << error;
    }
}

TEST_F(HttpServerTest, EveryRefusalCarriesTheJsonError) {
    Serve();
    for (const char* method : {"DELETE", "PATCH", "OPTIONS", "TRACE", "FOO"}) {
        for (const char* path : {"/api/v1/serverTime", "/elsewhere"}) {
            int fd = Connect();
            SendAll(fd, std::string(method) + " " + path + " HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
            auto reply = ReadReply(fd, 3s);
            EXPECT_GE(reply.status, 400) << method << " " << path;
            auto body = nlohmann::json::parse(reply.body, nullptr, false);
            EXPECT_TRUE(body.is_object() && body.contains("error")) << method << " " << path << ": " << reply.body;
        }
    }
}

// A pool of a few workers, so that a handful of slow clients could take every one of them.
class SmallPoolTest : public HttpServerTest {
protected:
    void SetUp() override {
        workers_ = 8;
        HttpServerTest::SetUp();
    }
};

TEST_F(SmallPoolTest, ClientsThatTrickleTheirHeadersCannotHoldEveryWorker) {
    Serve();
    // One more than the workers, and a few more waiting behind them, each sending a header byte
    // every half second: always within the read time-out, never done.
    const std::string head = "GET /adConfig.json HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(64, 'a');
    std::vector<int> slow;
    for (std::size_t i = 0; i < workers_ + 4; ++i) slow.push_back(Connect());
    int fresh = Connect();
    const auto start = std::chrono::steady_clock::now();
    RawReply reply;
    for (std::size_t sent = 0; sent < head.size() && std::chrono::steady_clock::now() - start < 3s; ++sent) {
        for (int fd : slow) send(fd, &head[sent], 1, MSG_NOSIGNAL);
        if (sent == 0) SendAll(fresh, "GET /adConfig.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        reply = ReadReply(fresh, 500ms);
        if (reply.status != 0) break;
    }
    EXPECT_EQ(reply.status, 200) << "no answer while slow clients held the workers";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

}  // namespace
}  // namespace GameServer
