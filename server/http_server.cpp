#include "server/http_server.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/io/file.h"
#include "server/reply.h"
#include "server/request_stream.h"

namespace GameServer {

namespace {

constexpr const char* kApiPrefix = "/api/v1/";
// The original Content-Type of a multipart body, kept while httplib is told it is opaque bytes.
constexpr const char* kOriginalType = "X-Village-Original-Content-Type";

// The game's requests are small forms; anything larger is refused before it is read.
constexpr std::size_t kPayloadLimit = 64 * 1024;
// An idle or stalled connection holds a worker thread: let go of it after a second.
constexpr time_t kReadTimeoutSeconds = 1;
constexpr time_t kKeepAliveTimeoutSeconds = 1;
// A whole request (line, headers and body) arrives within this from its first byte, however it is
// spread out: the game's requests take milliseconds. With the keep-alive wait before the first
// byte, a connection holds a worker for at most three seconds per request.
constexpr auto kRequestTime = std::chrono::seconds(2);
// Connections that wait for the accept loop during a burst.
constexpr int kListenBacklog = 512;

void Send(httplib::Response& out, const Response& in) {
    out.status = in.status;
    out.set_content(in.body, in.contentType.c_str());
}

// The body of a refusal that httplib makes itself (413, 404 off the routes, 400 for a broken request).
Response LibraryRefusal(int status) {
    if (status == 413) return Error(413, kTooLarge, "body over " + std::to_string(kPayloadLimit) + " bytes");
    const char* shown = status == 404 || status == 405 ? kNoSuchAddress : kBadRequest;
    return Error(status, shown, "HTTP " + std::to_string(status));
}

// httplib's server with its listening socket at hand: the packaged library listens with a backlog
// of 5, which a burst of connections overflows.
class ListeningServer : public httplib::Server {
public:
    bool SetBacklog(int backlog) { return ::listen(svr_sock_, backlog) == 0; }

private:
    // httplib's connection loop, with each request read through a stream that has a deadline.
    bool process_and_close_socket(socket_t sock) override {
        using namespace std::chrono;
        const auto readTimeout = seconds(read_timeout_sec_) + microseconds(read_timeout_usec_);
        const auto writeTimeout = seconds(write_timeout_sec_) + microseconds(write_timeout_usec_);
        bool ok = false;
        for (auto left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            if (!NextRequestArrives(sock)) break;
            RequestStream stream(sock, readTimeout, writeTimeout, RequestStream::Clock::now() + kRequestTime);
            bool closed = false;
            ok = process_request(stream, left == 1, closed, nullptr);
            if (!ok || closed) break;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    // Waits the keep-alive time for the first byte of a request, in short steps so that a
    // stopping server lets go of its idle connections at once.
    bool NextRequestArrives(socket_t sock) const {
        const auto end = RequestStream::Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        while (svr_sock_ != INVALID_SOCKET) {
            const auto left = end - RequestStream::Clock::now();
            if (left <= RequestStream::Clock::duration::zero()) return false;
            if (RequestStream::WaitReadable(
                    sock, std::min<RequestStream::Clock::duration>(left, std::chrono::milliseconds(50))))
                return true;
        }
        return false;
    }
};

}  // namespace

struct HttpServer::Impl {
    GameService& service;
    UpdateFolder updates;
    ListeningServer server;
    std::atomic<bool> runCalled{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> runEnded{false};

    Impl(GameService& s, UpdateFolder u) : service(s), updates(std::move(u)) {}

    void Api(const httplib::Request& req, httplib::Response& res) {
        Request request;
        request.method = req.method;
        request.target = req.target.substr(std::string_view(kApiPrefix).size());
        request.token = req.get_header_value("token");
        request.hasSign = req.has_header("sign");
        request.sign = req.get_header_value("sign");
        request.contentType =
            req.has_header(kOriginalType) ? req.get_header_value(kOriginalType) : req.get_header_value("Content-Type");
        request.body = req.body;
        Send(res, service.Handle(request));
    }
};

HttpServer::HttpServer(GameService& service, UpdateFolder updates, std::size_t workers)
    : impl_(std::make_unique<Impl>(service, std::move(updates))) {
    auto& server = impl_->server;
    Impl* impl = impl_.get();
    // The game's client keeps its connection; let it carry more than httplib's default of five.
    server.set_keep_alive_max_count(100);
    // Replies are small: send them at once rather than waiting on the peer's delayed ACK.
    server.set_tcp_nodelay(true);
    server.set_read_timeout(kReadTimeoutSeconds);
    server.set_keep_alive_timeout(kKeepAliveTimeoutSeconds);
    server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    // Bodies with a length over the limit are refused (413) by httplib before any handler runs.
    server.set_payload_max_length(kPayloadLimit);
    // Every refusal carries a JSON error body, those httplib makes itself too.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        Send(res, LibraryRefusal(res.status));
        return httplib::Server::HandlerResponse::Handled;
    }));

    // Before any body is read: httplib reads a chunked body without any limit, so such a body is
    // refused unread. The sign covers the body exactly as sent, so httplib must not take multipart
    // bodies apart; the game's offline clear also sends "multipart/form-data" without a boundary,
    // which httplib would refuse. Such requests reach the handlers as opaque bytes with their type
    // kept aside.
    server.set_pre_routing_handler([](const httplib::Request& constReq, httplib::Response& res) {
        if (constReq.has_header("Transfer-Encoding")) {
            Send(res, Error(413, kTooLarge, "body without a length"));
            res.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        }
        auto& req = const_cast<httplib::Request&>(constReq);  // httplib's own, non-const request object
        auto it = req.headers.find("Content-Type");
        if (it != req.headers.end() && it->second.find("multipart/") != std::string::npos) {
            std::string original = it->second;
            it->second = "application/octet-stream";
            req.headers.emplace(kOriginalType, original);
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    auto api = [impl](const httplib::Request& req, httplib::Response& res) { impl->Api(req, res); };
    std::string pattern = std::string(kApiPrefix) + "(.*)";
    server.Get(pattern, api);
    server.Post(pattern, api);
    server.Put(pattern, api);

    // Methods the server has no route for are refused with the JSON error like every other refusal
    // (httplib itself would answer them with an empty body).
    auto unknownMethod = [](const httplib::Request& req, httplib::Response& res) {
        Send(res, Error(404, kNoSuchAddress, req.method + " " + req.path));
    };
    server.Delete(".*", unknownMethod);
    server.Patch(".*", unknownMethod);
    server.Options(".*", unknownMethod);

    server.Get("/adConfig.json",
               [impl](const httplib::Request&, httplib::Response& res) { Send(res, impl->service.AdConfig()); });

    server.Get("/update/(.*)", [impl](const httplib::Request& req, httplib::Response& res) {
        auto file = impl->updates.Resolve(req.matches[1].str());
        auto content = file ? engine::file::ReadAll(*file) : std::nullopt;
        if (!content) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(std::move(*content), "application/octet-stream");
    });
}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Bind(const std::string& host, int port) {
    int bound = port == 0 ? impl_->server.bind_to_any_port(host) : impl_->server.bind_to_port(host, port) ? port : -1;
    if (bound < 0 || !impl_->server.SetBacklog(kListenBacklog)) return -1;
    return bound;
}

bool HttpServer::Run() {
    impl_->runCalled = true;
    const bool ok = !impl_->stopRequested && impl_->server.listen_after_bind();
    impl_->runEnded = true;
    return ok;
}

void HttpServer::Stop() {
    // httplib ignores a stop that comes before the serving thread reached its accept loop, which
    // would leave that thread serving for ever. Either Run sees the request and never listens, or
    // this waits until it listens (or gave up) and stops it.
    impl_->stopRequested = true;
    if (impl_->runCalled) {
        while (!impl_->server.is_running() && !impl_->runEnded)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    impl_->server.stop();
}

}  // namespace GameServer
