/*
 * Drives the plot dialogue for the story tests: set-up installs talk and plots on top of the
 * village UI, tests swap in their own table rows, and taps go straight to the buttons' click
 * handlers.
 */
#include "tests/competitions/plots_fixture.h"

#include "competitions/story/plots_startup.h"
#include "config/config_helper.h"
#include "engine/ui/ui_event.h"
#include "talk/talk_startup.h"
#include "talk/ui_talk_controller.h"

namespace Game::testing {

void PlotsTest::SetUp() {
    VillageUiTest::SetUp();
    InstallTalk();
    InstallPlots();
    UITalkController::Instance().Init();
    listeners_.Add(Framework::EventMsgType::PlotTalkEnd, Framework::CallBack<>([this] { ++talkEnds; }));
}

void PlotsTest::TearDown() {
    // Goes before the base teardown, as the callback captures this fixture.
    listeners_.Clear();
    VillageUiTest::TearDown();
}

TolvaneConfig::PlotDefine PlotsTest::Row(int id, const std::vector<std::pair<int, int>>& lines) {
    TolvaneConfig::PlotDefine row;
    row.ID = id;
    row.limitCond.targetGDP = "0";
    row.uiTargetSketch = "目标" + std::to_string(id);
    // Lines, speaker ids and names grow in step, so their counts match; Row(1002) gives "1002-1"
    // and "1002-2".
    for (std::size_t i = 0; i < lines.size(); ++i) {
        row.topic.push_back({lines[i].first, std::to_string(id) + "-" + std::to_string(i + 1)});
        row.namesID.push_back(lines[i].second);
        row.names.push_back("人物" + std::to_string(lines[i].second));
    }
    return row;
}

void PlotsTest::UseRows(std::vector<TolvaneConfig::PlotDefine> rows) {
    TolvaneConfig::ConfigHelper::tableConfig()->Plot = std::move(rows);
}

namespace {
void Click(Framework::MyButton* button) {
    ASSERT_NE(button, nullptr);
    engine::PointerEventData e;
    button->OnPointerClick(e);
}
}  // namespace

void PlotsTest::TapNext() { Click(View()->nextBtn); }
void PlotsTest::TapSkip() { Click(View()->skipBtn); }

int PlotsTest::ReadToTheEnd(int most) {
    int taps = 0;
    while (Shown() && taps < most) {
        // Outlasts the 0.5 s click interval, within which a tap is ignored; `most` bounds the loop
        // if the window never closes.
        StepSeconds(0.6);
        TapNext();
        ++taps;
    }
    return taps;
}

}  // namespace Game::testing
