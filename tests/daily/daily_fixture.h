#pragma once
// The daily activities' tests: the player services with the game server in-process, the reward
// windows, the daily activities installed, and taps on buttons as the pointer's click delivers them.
#include <cstdint>

#include "daily/lucky_draw/luck_draw_controller.h"
#include "daily/lucky_draw/ui_luck_draw.h"
#include "framework/local_clock.h"
#include "framework/ui/my_button.h"
#include "tests/player/services_fixture.h"

namespace Game::testing {

class DailyTest : public ServicesTest {
protected:
    // Starts the server (with the lucky draw's forced video after `forceDraws` draws) and the
    // lucky-draw controller as start-up does, and waits for the count of ticket videos.
    void StartLuckyDraw(double forceDraws = 100);
    static LuckDrawController& draw() { return LuckDrawController::Instance(); }
    static LuckDrawModel& model() { return *draw().luckDrawModel; }
    static UILuckDraw* wheel() { return draw().view(); }
    // Opens the window as the top bar's button does.
    static void OpenWheel();
    static int Tickets();
    static void GiveTickets(int n);
    // A tap: nothing happens on a button that cannot be clicked.
    static void Tap(Framework::MyButton* button);
    // The reward pop-up's buttons.
    static Framework::MyButton* PopUpButton(const char* name);
    static bool PopUpShown();

    // Day-bound features: StartDays() takes the player's local clock and the server's clock as
    // day 0; MoveToDay(d) sets both to `d` days after it. The local clock is given back at
    // TearDown.
    void StartDays();
    void MoveToDay(int d);
    void TearDown() override;

private:
    Framework::LocalTime dayZero_{};
    std::int64_t dayZeroMs_ = 0;
};

}  // namespace Game::testing
