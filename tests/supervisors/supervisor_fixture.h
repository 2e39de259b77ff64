#pragma once
// The fixture of the supervisor tests: the village of VillageTest, the supervisors started as the
// start-up list does, the supervisor events recorded in order, and the piece-ad requests answered
// by the real game server in-process, on a server clock the test moves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/game_service.h"
#include "supervisors/supervisor.h"
#include "tests/server/server_support.h"
#include "tests/village/village_fixture.h"

namespace Game::testing {

class SupervisorTest : public VillageTest {
protected:
    static constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";
    static constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

    void SetUp() override;
    // Saves as on quit, starts a fresh process on the same data folder and starts the village
    // and the supervisors again.
    void RestartSupervisors();

    static Supervisor& Spvsr(int id);
    // The reward pop-ups waiting in the queue, oldest first, by kind ("unlock", "upgrade", "pieces").
    static std::vector<std::string> QueuedForms();
    // Empties the queue and holds the forms that come next in it.
    static void ClearForms();

    // A request as the game sends it, answered by the server (nothing for a status other than 200).
    std::optional<std::string> Ask(const std::string& method, const std::string& target, const std::string& body,
                                   const std::string& device = kDevice);

    std::vector<std::string> spvsrEvents;
    int levelUpTasks = 0;
    std::int64_t serverNowMs = 1'798'761'600'000;  // 2027-01-01 08:00 at the server's +08:00
    bool serverDown = false;

private:
    void Wire();
    void StartSupervisors();

    GameServer::testing::TempDir serverDir_;
    engine::crypto::TextCipher cipher_ = GameServer::testing::GameCipher();
    std::unique_ptr<GameServer::GameService> server_;
};

}  // namespace Game::testing
