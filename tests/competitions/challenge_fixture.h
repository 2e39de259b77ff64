#pragma once
// The challenges' tests: the story's fixture with the reward window, the GDP duel and the PVE
// map installed, a fixed scale for the duel's bars, and taps that read a talk through, play a
// duel to its end and take a reward form.
#include <string>
#include <vector>

#include "competitions/duel/ui_pk_contorller.h"
#include "competitions/duel/ui_pk_view.h"
#include "competitions/pve/ui_pve_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "tests/competitions/plots_fixture.h"

namespace Game::testing {

class ChallengeTest : public PlotsTest {
public:
    void SetUp() override;

    static void Click(Framework::MyButton* button);
    static UIPKContorller& Duel() { return UIPKContorller::Instance(); }
    UIPKView* DuelView() { return Duel().view.Get(); }
    bool DuelShown() { return ui().IsShown("UIPKView"); }
    bool TalkShown() { return ui().IsShown("UITalkView"); }
    bool PopUpShown(const char* name) {
        auto* w = ui().FindLoaded(name);
        return w && w->node()->ActiveInHierarchy();
    }
    UIShowRewardsView* Rewards() { return ui().FindLoaded<UIShowRewardsView>(); }
    bool RewardsShown() { return Rewards() && Rewards()->node()->ActiveInHierarchy(); }

    // Taps the dialogue window on until it closes; the taps made.
    int ReadTalk(int most = 20);
    // Steps until the duel window has closed (the whole show takes under 8 s).
    void WatchDuel();
    // Opens the duel with this data and mode (and skip flag when given).
    void OpenDuel(const UIPKModel::PKData& data, PKMode mode, std::optional<bool> skip = std::nullopt);

    // PVE rows: chapter, id, order, target; the rest filled for a playable point.
    static TolvaneConfig::PVEDefine Point(int typeID, int id, int order, const std::string& target);
    static void UsePoints(std::vector<TolvaneConfig::PVEDefine> rows, std::vector<int> chapters);
    static UIPVEModel& PVE() { return *UIPVEController::Instance().model; }

    std::vector<int> tasks;    // daily-task reports
    std::vector<int> results;  // duel results, 1 a win
};

}  // namespace Game::testing
