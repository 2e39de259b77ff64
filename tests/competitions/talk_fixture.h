#pragma once
// The dialogue queue's tests: the player services on the default tables, the window manager with
// the real UI root and the dialogue window of the build's content, taps on its buttons as the
// pointer's click delivers them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_view.h"
#include "tests/player/player_fixture.h"

namespace Game::testing {

class TalkTest : public PlayerTest {
public:
    void SetUp() override;

    // Queues a conversation of (side, speaker id, name, line) entries with its end action and
    // opens the window, as every caller does.
    struct Line {
        int side;
        int speaker;
        std::string name;
        std::string text;
    };
    static void Talk(const std::vector<Line>& lines, std::function<void()> endAction);

    static UITalkController& talk() { return UITalkController::Instance(); }
    static UITalkView* view() { return talk().view.Get(); }
    static bool Shown();
    static void TapNext();
    static void TapSkip();
};

}  // namespace Game::testing
