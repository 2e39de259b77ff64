#pragma once
// The fixture of the player-service tests: a headless engine with the default tables, the player's
// core systems started through the system registry, an adjustable local wall clock, recorded
// events and short sounds, and game-server requests answered by the test.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "framework/event_msg_type.h"
#include "framework/local_clock.h"
#include "player/net/server_port.h"
#include "tests/support/headless_fixture.h"

namespace Game::testing {

class PlayerTest : public test_support::HeadlessTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Creates the core systems as start-up does (registration, then the registry).
    void StartSystems();
    // Saves as on quit, then starts a fresh process on the same data folder and starts again
    // (with the wall clock at `at` when given).
    void Restart(std::optional<Framework::LocalTime> at = std::nullopt);

    // The local wall clock reads this moment now and runs on with the stepped real time.
    void SetWallTime(Framework::LocalTime moment);
    static Framework::LocalTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return Framework::LocalClock::Make(y, mo, d, h, mi, s);
    }

    // Events heard since the last Take (names, in order), and how often one kind came.
    std::vector<std::string> TakeEvents();
    int Count(Framework::EventMsgType e) const;

    // Server-time requests waiting for an answer; answering pops the oldest.
    std::size_t PendingTimeRequests() const { return pendingTime_.size(); }
    void AnswerTime(Framework::LocalTime serverNow);
    void FailTime();
    // Whether server-time requests are answered at once with the wall clock's time (default) or
    // wait for the test.
    bool autoAnswerTime = true;
    bool serverDown = false;
    // How far the server's clock runs ahead of the device's in the automatic answers.
    std::chrono::seconds serverAhead{0};
    int timeRequests = 0;  // server-time requests sent

    std::vector<std::string> posts;   // addresses of fire-and-forget posts
    std::vector<std::string> sounds;  // short sounds played

private:
    void Wire();
    void ListenToEvents();

    std::vector<ServerPort::Reply> pendingTime_;
    std::vector<std::string> events_;
    Framework::LocalTime wallAt_{};
    double wallRealAt_ = 0;
};

}  // namespace Game::testing
