#pragma once
// The tower and friends tests: the daily activities against the game server, the tower and the
// friends started as at start-up, and the windows opened as the player opens them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "daily/friends/friend_controller.h"
#include "daily/friends/ui_friend.h"
#include "daily/tower/build_tower_controller.h"
#include "daily/tower/ui_build_tower.h"
#include "player/net/server_port.h"
#include "tests/daily/daily_fixture.h"

namespace Game::testing {

class TowerTest : public DailyTest {
protected:
    void SetUp() override;
    // Starts the tower and the friends as start-up does.
    static void StartTower();
    // The top bar's tower button, and the wait for the window with the own tower.
    static void OpenTower();
    static void OpenFriends();
    static BuildTowerController& tower() { return BuildTowerController::Instance(); }
    static BuildTowerModel& model() { return tower().Model(); }
    static UIBuildTower* window() { return tower().view(); }
    static FriendController& friends() { return FriendController::Instance(); }
    static UIFriend* friendsWindow() { return friends().view(); }
    static float TowerAddition();
    // A request of the tower or the friends (their addresses start so).
    static bool IsTowerRequest(const ServerPort::Request& request) {
        return request.address.starts_with("tower/") || request.address.starts_with("friend/");
    }
    // The rows under a container that are still shown.
    static std::vector<engine::Node*> Rows(engine::Node* container);
    static std::string TextOf(engine::Node* row, const char* path);
    static Framework::MyButton* ButtonOf(engine::Node* row, const char* path);

    // Requests held instead of sent: the test answers them when it chooses.
    struct Held {
        ServerPort::Request request;
        ServerPort::Reply reply;
    };
    std::vector<Held> held;
    void HoldRequests();
};

}  // namespace Game::testing
