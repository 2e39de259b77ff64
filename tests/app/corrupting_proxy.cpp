/*
 * Accepts loopback connections, forwards each request to the upstream port and sends the reply
 * back either unchanged or damaged. One thread accepts, and each connection then runs in a
 * detached thread of its own. There the request is read whole, the complete upstream reply is
 * collected, and only then does a seeded draw decide its fate. Cutting, resetting and delaying
 * happen on the socket, while the other modes rewrite the body first. The connection threads share
 * the draw counts and the damage record under one mutex, and a global count of active connections
 * lets the destructor wait for them.
 */
#include "tests/app/corrupting_proxy.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>

namespace test_support {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The limits are tested before each receive, so a text can pass its limit by less than one
// 16384-byte buffer.
constexpr std::size_t kMaxRequest = 256 * 1024;
constexpr std::size_t kMaxReply = 32 * 1024 * 1024;
// Longer than the game's request time-outs.
constexpr auto kDelay = 2500ms;

// Shared by all proxies in the process. It stands in for joining the connection threads, which are
// detached.
std::atomic<int> gActive{0};

// A send may take only part of the bytes, so the rest is retried. MSG_NOSIGNAL makes a peer that
// has gone away show up as false here instead of a SIGPIPE that would end the process.
bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Reads into `text` until `done` says so, the peer closes, the limit or the deadline.
template <class Done>
void ReadUntil(int fd, std::string& text, std::size_t limit, Clock::time_point deadline, Done done) {
    char buffer[16384];
    while (!done(text) && text.size() < limit) {
        // Worked out again on every round, so a peer that trickles bytes cannot stretch the total
        // wait past the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd pfd{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&pfd, 1, static_cast<int>(left)) <= 0) return;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The head's header lines other than those named, and the value of Content-Length.
std::string HeadersWithout(const std::string& head, std::initializer_list<const char*> names, std::size_t* length) {
    std::string out;
    std::size_t at = head.find("\r\n");
    out = head.substr(0, at + 2);  // the request or status line
    while (at != std::string::npos && at + 2 < head.size()) {
        std::size_t next = head.find("\r\n", at + 2);
        std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        at = next;
        std::string lower = Lower(line);
        // 15 is the length of "content-length:", and stoul skips the space that usually follows.
        if (lower.starts_with("content-length:") && length) *length = std::stoul(line.substr(15));
        bool dropped = std::any_of(names.begin(), names.end(),
                                   [&](const char* n) { return lower.starts_with(std::string(n) + ":"); });
        if (!dropped && !line.empty()) out += line + "\r\n";
    }
    return out;
}

// Walks objects and arrays to the bottom, leaving strings, booleans and nulls alone. Zero stays
// zero, so a document can come out equal to what went in.
void Negate(nlohmann::json& j) {
    if (j.is_number_integer()) {
        j = -j.get<std::int64_t>();
    } else if (j.is_number_float()) {
        j = -j.get<double>();
    } else if (j.is_structured()) {
        for (auto& item : j) Negate(item);
    }
}

}  // namespace

const char* CorruptingProxy::Name(Mode mode) {
    switch (mode) {
        case Mode::RandomBytes:
            return "random bytes";
        case Mode::Truncated:
            return "truncated";
        case Mode::WrongTypes:
            return "wrong types";
        case Mode::DeepNesting:
            return "deep nesting";
        case Mode::Reset:
            return "reset";
        case Mode::Delay:
            return "delay";
    }
    return "?";
}

CorruptingProxy::CorruptingProxy(int upstreamPort, Mode mode, double probability, std::uint32_t seed, int limit)
    : upstreamPort_(upstreamPort), mode_(mode), probability_(probability), limit_(limit), seed_(seed) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays zero, which asks the system for a free one; getsockname then tells which. If
    // any step fails, port_ remains -1 and no thread starts, which is what a caller can test for.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 128) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
        return;
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

CorruptingProxy::~CorruptingProxy() {
    // The order matters: once the acceptor is joined, no new connection can raise gActive, and the
    // listening socket is no longer in use when it is closed. The 15 s wait exceeds the 10 s
    // reading deadline plus the 2.5 s delay.
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    if (listen_ >= 0) ::close(listen_);
    // Connections end within their own deadlines.
    const auto end = Clock::now() + 15s;
    while (gActive > 0 && Clock::now() < end) std::this_thread::sleep_for(10ms);
}

void CorruptingProxy::Accept() {
    while (!stop_) {
        pollfd pfd{listen_, POLLIN, 0};
        // Wakes at least every 100 ms so that stop_ is noticed even when nobody connects.
        if (::poll(&pfd, 1, 100) <= 0) continue;
        int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Counted before the thread exists; otherwise the destructor could see zero while a
        // connection is just starting.
        ++gActive;
        std::thread([this, client] {
            Serve(client);
            --gActive;
        }).detach();
    }
}

std::optional<CorruptingProxy::Drawn> CorruptingProxy::Draw(const std::string& request) {
    std::lock_guard lock(mutex_);
    // The count in seen_ rises for undamaged replies too, so the second identical request draws
    // from a different sequence than the first, and the same one on each run with the same seed.
    const std::size_t kind = std::hash<std::string>{}(request);
    std::seed_seq seq{seed_, static_cast<std::uint32_t>(kind), static_cast<std::uint32_t>(kind >> 32),
                      seen_[request]++};
    Drawn drawn{0, std::mt19937(seq)};
    // The draw lies in [0, 1): with probability 0.3, a draw of 0.29 damages and 0.30 passes. Once
    // the limit is reached everything passes.
    if (damaged_ >= limit_ || std::uniform_real_distribution<double>(0, 1)(drawn.rng) >= probability_)
        return std::nullopt;
    ++damaged_;
    // Whole is the starting value and stands for truncated replies, which never call Record. The
    // place is kept as an index because the vector may move its elements as it grows.
    record_.push_back({request, Reach::Whole});
    drawn.at = record_.size() - 1;
    return drawn;
}

void CorruptingProxy::Record(std::size_t at, Reach reach) {
    std::lock_guard lock(mutex_);
    record_[at].reach = reach;
}

std::vector<std::string> CorruptingProxy::DamagedRequests() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> requests;
    for (const auto& d : record_) requests.push_back(d.request);
    return requests;
}

std::vector<CorruptingProxy::DamagedReply> CorruptingProxy::DamagedReplies() {
    std::lock_guard lock(mutex_);
    return record_;
}

// Rewrites a body and reports through `reach` what is left of it. Modes that act on the connection
// itself are handled in Serve and would get the body back unchanged.
std::string CorruptingProxy::Damage(const std::string& body, Reach& reach, std::mt19937& rng) {
    std::lock_guard lock(mutex_);
    reach = Reach::Whole;
    switch (mode_) {
        case Mode::RandomBytes: {
            std::string out(std::uniform_int_distribution<std::size_t>(1, 256)(rng), '\0');
            for (char& c : out) c = static_cast<char>(rng());
            return out;
        }
        case Mode::WrongTypes: {
            const auto original = nlohmann::json::parse(body, nullptr, false);
            // A body that is no JSON object has no envelope to alter, so it goes out as it came,
            // though it still counts towards the limit.
            if (original.is_discarded() || !original.is_object()) {
                reach = Reach::Same;
                return body;
            }
            auto j = original;
            switch (rng() % 4) {
                case 0:
                    if (j.contains("code")) j["code"] = j["code"].dump();
                    break;
                case 1: {
                    // Indexing creates a null member when data is missing, and null, like numbers
                    // and booleans, becomes the string "7".
                    auto& data = j["data"];
                    data = data.is_object()   ? nlohmann::json("x")
                           : data.is_array()  ? nlohmann::json{{"a", 1}}
                           : data.is_string() ? nlohmann::json::array({1})
                                              : nlohmann::json("7");
                    break;
                }
                case 2:
                    j["data"] = nullptr;
                    break;
                default:
                    Negate(j);
            }
            // A missing member reads as null.
            auto value = [](const nlohmann::json& o, const char* key) {
                return o.contains(key) ? o[key] : nlohmann::json();
            };
            // A changed code outranks changed data. Negating {"code":1,"data":{"n":5}} gives Whole
            // because code becomes -1; with code 0 only n changes, giving Data.
            reach = value(j, "code") != value(original, "code")   ? Reach::Whole
                    : value(j, "data") != value(original, "data") ? Reach::Data
                                                                  : Reach::Same;
            // Invalid UTF-8 is replaced, since dump would otherwise throw and an exception leaving
            // a connection thread ends the process.
            return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        case Mode::DeepNesting:
            // Built as text with matching brackets, so the depth alone is the damage and nothing
            // here has to parse it.
            return R"({"code":1,"msg":"","data":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
        default:
            return body;
    }
}

void CorruptingProxy::Serve(int client) {
    // One deadline covers reading both the request and the upstream reply.
    const auto deadline = Clock::now() + 10s;
    std::string request;
    std::size_t bodyLength = 0;
    std::size_t headEnd = std::string::npos;
    // The head's end is searched for until found, then remembered with the body length. With the
    // end at 100 and a length of 20, reading is done at 124 bytes; without a Content-Length the
    // head alone completes the request.
    ReadUntil(client, request, kMaxRequest, deadline, [&](const std::string& t) {
        if (headEnd == std::string::npos) {
            headEnd = t.find("\r\n\r\n");
            if (headEnd == std::string::npos) return false;
            HeadersWithout(t.substr(0, headEnd + 2), {}, &bodyLength);
        }
        return t.size() >= headEnd + 4 + bodyLength;
    });
    if (headEnd == std::string::npos) {
        ::close(client);
        return;
    }
    const std::string head = request.substr(0, headEnd + 2);
    // The text between the first two spaces: "GET /api/v1/serverTime HTTP/1.1" gives
    // "/api/v1/serverTime".
    const std::string path = head.substr(head.find(' ') + 1, head.find(' ', head.find(' ') + 1) - head.find(' ') - 1);
    const bool games = path.starts_with("/api/") || path.starts_with("/adConfig.json");

    // To the server, asking it to close after its reply so that the reply ends with the stream.
    int upstream = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(upstreamPort_));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Stays empty when connecting or sending fails. No head is then found, nothing is drawn, and
    // the client's connection closes without a byte.
    std::string reply;
    if (::connect(upstream, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        SendAll(upstream, HeadersWithout(head, {"connection"}, nullptr) + "Connection: close\r\n\r\n" +
                              request.substr(headEnd + 4)))
        ReadUntil(upstream, reply, kMaxReply, deadline, [](const std::string&) { return false; });
    ::close(upstream);

    const std::size_t replyHeadEnd = reply.find("\r\n\r\n");
    auto drawn = games && replyHeadEnd != std::string::npos ? Draw(head.substr(0, head.find(" HTTP/"))) : std::nullopt;
    if (!drawn) {
        ++passed_;
        SendAll(client, reply);
        ::close(client);
        return;
    }
    // The old length is dropped because each branch that uses this head states its own.
    const std::string replyHead = HeadersWithout(reply.substr(0, replyHeadEnd + 2), {"content-length"}, nullptr);
    const std::string body = reply.substr(replyHeadEnd + 4);
    switch (mode_) {
        case Mode::Reset: {
            Record(drawn->at, Reach::Nothing);
            // Lingering for zero seconds makes the close below send a reset instead of an orderly
            // end.
            linger hard{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            break;
        }
        case Mode::Truncated:
            // A 200-byte body is announced as 200 but only 100 bytes follow before the close.
            SendAll(client, replyHead + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                                body.substr(0, body.size() / 2));
            break;
        case Mode::Delay:
            // Recorded before the sleep, so the record is already settled if it is read while the
            // reply is held back.
            Record(drawn->at, Reach::Nothing);
            std::this_thread::sleep_for(kDelay);
            SendAll(client, reply);
            break;
        default: {
            Reach reach = Reach::Whole;
            const std::string damaged = Damage(body, reach, drawn->rng);
            Record(drawn->at, reach);
            // The length matches the damaged bytes, so the HTTP framing stays sound and only the
            // body is wrong.
            SendAll(client, replyHead + "Content-Length: " + std::to_string(damaged.size()) + "\r\n\r\n" + damaged);
        }
    }
    ::close(client);
}

}  // namespace test_support
