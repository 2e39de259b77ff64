#pragma once
// The contest's tests: the supervisors of SupervisorTest (their requests and the contest's counter
// reads answered by the real game server in-process, its spends too), the window manager on the
// real templates, the contest installed and its controller started as start-up does, and a few
// beauties owned.
#include <string>

#include "competitions/beauty/beauty_contest_controller.h"
#include "framework/ui/my_button.h"
#include "tests/supervisors/supervisor_fixture.h"

namespace Game::testing {

class BeautyTest : public SupervisorTest {
protected:
    void SetUp() override;

    static BeautyContestController& Contest() { return BeautyContestController::Instance(); }
    static UIBeautyContestModel& Model() { return *Contest().beautyModel; }
    // A tap as the pointer's click delivers it; nothing on a button that cannot be clicked.
    static void Tap(Framework::MyButton* button);
    static bool Shown(const char* window);
    // Owns supervisors 1 .. n.
    static void Own(int n);
    // Chooses the beauty and stage and begins the contest as a granted join does; steps past the
    // ready phase when `running`.
    void Begin(int beautyID = 1, int stage = 1, bool running = true);
    // The contest counter's uses left on the server.
    int ContestsLeftOnServer();
    int spends = 0;  // counter spends sent
};

}  // namespace Game::testing
