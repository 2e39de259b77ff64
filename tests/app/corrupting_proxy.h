#pragma once
// A loopback HTTP proxy in front of the game server that damages the replies to the game's own
// requests ("/api/..." and "/adConfig.json"; the content update passes untouched) in one way, with
// a probability, from a seeded generator. It carries one request per connection.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class CorruptingProxy {
public:
    enum class Mode {
        RandomBytes,  // the body replaced by random bytes
        Truncated,    // half the body sent under the whole body's length, then the connection closed
        WrongTypes,   // the envelope's code or data of another type, data null, numbers negated
        DeepNesting,  // data nested 100,000 lists deep
        Reset,        // the connection reset without a reply
        Delay,        // the reply held back for longer than the game's time-outs
    };
    static const char* Name(Mode mode);

    // What a damage left the game to look at.
    enum class Reach {
        Whole,    // a reply that cannot be read as the server's: not JSON, cut, too deep, a code of
                  // another type or value
        Data,     // a sound envelope around data of another type or value
        Nothing,  // no damaged bytes reached the game: a reset, or a delay (a reply later than
                  // its time-out never comes; one in time comes whole)
        Same,     // the damage left the reply as it was (nothing to negate, data already null)
    };
    struct DamagedReply {
        std::string request;  // "GET /api/v1/serverTime"
        Reach reach = Reach::Whole;
    };

    // At most `limit` replies are damaged, so that a run stays short whatever its request rate.
    CorruptingProxy(int upstreamPort, Mode mode, double probability, std::uint32_t seed, int limit = 40);
    ~CorruptingProxy();
    CorruptingProxy(const CorruptingProxy&) = delete;
    CorruptingProxy& operator=(const CorruptingProxy&) = delete;

    int Port() const { return port_; }
    // Replies damaged so far, and replies passed on.
    int Damaged() const { return damaged_; }
    int Passed() const { return passed_; }
    // The method and address of each damaged request, in order.
    std::vector<std::string> DamagedRequests();
    // Each damaged reply with what its damage left, in order.
    std::vector<DamagedReply> DamagedReplies();

private:
    void Accept();
    void Serve(int client);
    // A reply to damage: its place in the record, and the generator of its damage.
    struct Drawn {
        std::size_t at = 0;
        std::mt19937 rng;
    };
    // Whether to damage the reply to this request; counts it when so. The draw depends on the
    // request and how many of its kind came before, not on the order replies come back in from
    // the server, so a run replays the same whichever of two requests in flight is answered first.
    std::optional<Drawn> Draw(const std::string& request);
    std::string Damage(const std::string& body, Reach& reach, std::mt19937& rng);
    void Record(std::size_t at, Reach reach);

    int upstreamPort_;
    Mode mode_;
    double probability_;
    int limit_;
    int listen_ = -1;
    int port_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> damaged_{0}, passed_{0};
    std::mutex mutex_;
    std::uint32_t seed_;
    std::map<std::string, std::uint32_t> seen_;  // requests of each kind so far
    std::vector<DamagedReply> record_;
    std::thread acceptor_;
};

}  // namespace test_support
