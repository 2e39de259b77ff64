#pragma once
// The story's tests: the top bar and the window manager on the build's content (the village UI
// fixture), the dialogue queue and the story installed, a Plot table of the test's own rows, taps
// on the plot dialogue window's buttons as the pointer's click delivers them, and the
// PlotTalkEnd broadcasts counted.
#include <string>
#include <utility>
#include <vector>

#include "competitions/story/plots_controller.h"
#include "competitions/story/ui_talk_plot_view.h"
#include "config/records_competitions.h"
#include "framework/event_center.h"
#include "tests/player/village_ui_fixture.h"

namespace Game::testing {

class PlotsTest : public VillageUiTest {
public:
    void SetUp() override;
    void TearDown() override;

    // A row with one line per (side, speaker id) pair, the speaker's name "人物<id>" and the text
    // "<id>-<line number>".
    static TolvaneConfig::PlotDefine Row(int id, const std::vector<std::pair<int, int>>& lines = {{0, 1}, {1, 2}});
    // The Plot table holds these rows (in this order) from now on.
    static void UseRows(std::vector<TolvaneConfig::PlotDefine> rows);
    // Start-up's step of the story.
    static void Start() { Control().PlotsLogicInit(); }

    static PlotsController& Control() { return PlotsController::Instance(); }
    static UITalkPlotsModel& Model() { return *Control().uITalkPlotsModel; }
    static UITalkPlotView* View() { return Control().UITalkPlotView.Get(); }
    bool Shown() { return ui().IsShown(std::string(UITalkPlotView::kUIName)); }
    static void TapNext();
    static void TapSkip();
    // Taps (0.6 s apart, each line typed out first) until the window closes; the taps made.
    int ReadToTheEnd(int most = 20);

    int talkEnds = 0;

private:
    Framework::ListenerScope listeners_;
};

}  // namespace Game::testing
