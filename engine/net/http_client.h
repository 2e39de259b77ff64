#pragma once
// The HTTP client: libcurl's multi interface, driven by Poll() from the frame loop. Nothing runs
// on another thread; every completion callback runs inside Poll() on the polling (main) thread.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpMethod { Get, Post, Put };

// One part of a multipart/form-data body (POST only).
struct MultipartPart {
    std::string name;
    std::string value;
    std::string fileName;     // empty: a plain text field
    std::string contentType;  // empty: curl's default for the part
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;  // sent in this order
    // The exact bytes sent as the body of a POST or PUT (ignored when `multipart` is set).
    std::string body;
    // Content-Type of `body`; empty means the form type for POST and none for PUT.
    std::string contentType;
    std::vector<MultipartPart> multipart;
    // Whole-transfer limit; zero means none.
    std::chrono::milliseconds timeout{0};
};

struct HttpResponse {
    // No HTTP reply at all: refused connection, time-out, unreachable network, cancelled.
    bool networkError = false;
    std::string errorText;  // set with networkError
    // With networkError: the reply had begun (its status line came) but did not arrive whole.
    bool cutShort = false;
    long status = 0;      // the HTTP status of a reply
    HttpHeaders headers;  // reply headers as received (names as the server wrote them)
    std::string body;

    bool HttpError() const { return !networkError && (status < 200 || status >= 300); }
    bool Ok() const { return !networkError && !HttpError(); }
    // The first header of that name, compared without case; empty when absent.
    std::string Header(std::string_view name) const;
};

// A request in flight. Copies share the one request; dropping every copy does not cancel it.
class HttpHandle {
public:
    HttpHandle() = default;
    bool Valid() const { return state_ != nullptr; }
    // True once the reply (or the failure) is in and the callback has run.
    bool IsDone() const;
    // The outcome; meaningful once IsDone().
    const HttpResponse& Response() const;

private:
    friend class HttpClient;
    struct State;
    explicit HttpHandle(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();  // drops whatever is in flight without calling back
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request; the callback (optional) runs in a later Poll(), never inside Send().
    HttpHandle Send(HttpRequest request, Callback callback = {});
    // Stops a request in flight; its callback never runs and it counts as a network error.
    void Cancel(const HttpHandle& handle);

    // Advances every transfer without blocking and runs the callbacks of those that finished.
    void Poll();
    // Waits up to `wait` for socket activity, then polls (tests and tools; never the frame loop).
    void PollFor(std::chrono::milliseconds wait);
    std::size_t InFlight() const;
    // Advances the transfers, waiting up to `wait` for socket activity, without running any
    // callback (the next Poll() runs them). True while a transfer is still on the way.
    bool Drive(std::chrono::milliseconds wait);

    // The client the game's frame loop polls (and a stepped host waits for, see network_wait.h).
    // Reset() drops it (tests start from a fresh one).
    static HttpClient& Main();
    static void ResetMain();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
