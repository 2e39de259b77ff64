/*
 * Puts the GDP duel and the PVE map on top of the plots fixture and drives them with taps and
 * stepped frames. SetUp readies the reward window, installs both features and sends daily-task
 * reports into a list. A test then fills the PVE tables or opens a duel, whose outcome arrives
 * through a callback in a second list.
 */
#include "tests/competitions/challenge_fixture.h"

#include "competitions/duel/duel_install.h"
#include "competitions/pve/pve_install.h"
#include "config/config_helper.h"
#include "engine/ui/ui_event.h"
#include "player/progress_ports.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_view.h"
#include "tests/support/charms.h"

namespace Game::testing {

void ChallengeTest::SetUp() {
    PlotsTest::SetUp();
    RegisterRewardWindows();
    ui().PreloadUIForms<UIShowRewardsView>();
    UIShowRewardsController::Instance().Init();
    InstallDuel();
    InstallPVE();
    Duel().Init();
    Duel().scaleSource = [] { return 1.5f; };
    test_support::StartCharms();
    ProgressPorts::Current().ReportTask = [this](int type) { tasks.push_back(type); };
}

void ChallengeTest::Click(Framework::MyButton* button) {
    ASSERT_NE(button, nullptr);
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

int ChallengeTest::ReadTalk(int most) {
    int taps = 0;
    // Ends when the talk closes, after the given number of taps, or when the view is gone after
    // the wait.
    while (TalkShown() && taps < most) {
        StepSeconds(0.6);
        auto* view = UITalkController::Instance().view.Get();
        if (!view) break;
        Click(view->nextBtn);
        ++taps;
    }
    StepFrames(2);
    return taps;
}

void ChallengeTest::WatchDuel() {
    // Gives up silently after 300 frames, so a test that needs the duel closed must check
    // DuelShown itself.
    for (int i = 0; i < 30 * 10 && DuelShown(); ++i) StepFrames(1);
    StepFrames(2);
}

void ChallengeTest::OpenDuel(const UIPKModel::PKData& data, PKMode mode, std::optional<bool> skip) {
    // Data and callback are in place before the window opens.
    Duel().model->pkData = data;
    Duel().endCallBack = [this](bool win) { results.push_back(win ? 1 : 0); };
    if (skip)
        ui().ShowUIForms<UIPKView>(mode, *skip);
    else
        ui().ShowUIForms<UIPKView>(mode);
    StepFrames(2);
}

TolvaneConfig::PVEDefine ChallengeTest::Point(int typeID, int id, int order, const std::string& target) {
    TolvaneConfig::PVEDefine row;
    row.TypeID = typeID;
    row.ID = id;
    row.Order = order;
    row.PointName = "第" + std::to_string(order) + "关";
    row.Target = target;
    // Points stand 150 apart: order 1 lies at -250, order 2 at -100, order 3 at 50.
    row.Position = {0, static_cast<float>(-400 + 150 * order), 0};
    row.Name = "对手" + std::to_string(id);
    row.RewardItem = {{1002, 10}, {1001, 100}};
    row.topic_front = {{1, "请多指教"}};
    row.names_front = {"对手"};
    row.names_front_ID = {3};
    row.topic_front_end = {{1, "佩服佩服"}};
    row.names_front_end = {"对手"};
    row.names_front_end_ID = {3};
    row.spinePath = "Assets/GameAssets/Spine/PVE/npc_1.json";
    row.unlocklimt = 0;
    row.mapPath = "Assets/GameAssets/Sprite/PVE/map_1.png";
    return row;
}

// Replaces both tables outright. Chapters {5, 8} get index 0 and 1, but titles numbered 1 and 2.
void ChallengeTest::UsePoints(std::vector<TolvaneConfig::PVEDefine> rows, std::vector<int> chapters) {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    tables->PVE = std::move(rows);
    tables->PVEType.clear();
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        TolvaneConfig::PVETypeDefine t;
        t.TypeID = chapters[i];
        t.Name = "章节" + std::to_string(chapters[i]);
        t.Title = "第" + std::to_string(i + 1) + "章";
        t.index = static_cast<int>(i);
        tables->PVEType.push_back(t);
    }
}

}  // namespace Game::testing
