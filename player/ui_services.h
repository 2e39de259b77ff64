#pragma once
// What the top bar, the bottom menu and the village info call of features built on top of them:
// the committee, the story plots, the beauty contest, the charm city, the tower, the daily
// tasks, the supervisors, the tutorial. Each slot is filled by its owner's install function (see
// hook_slot.h); while it is empty (a test without that feature) the call answers its fallback and
// logs. The committee level is the framework's one (FeatureHooks::CommitteeLevel). Tests put their
// own functions here. Emptied by the engine reset. The clipboard is the engine's and the game
// server is reached through ServerPort, both called directly.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/records_competitions.h"
#include "config/records_village.h"
#include "framework/hook_slot.h"
#include "player/token_num.h"

namespace Game {

using Framework::Owner;
using Framework::Slot;

struct UIServices {
    // Village: the committee's current row (CommitteeModel.GetCurCommitteeDefine).
    Slot<const TolvaneConfig::CommitteeDefine*()> GetCurCommitteeDefine{"UIServices.GetCurCommitteeDefine",
                                                                        Owner::Village, nullptr};
    // Village: whether a building of that id stands at that level or above; how many product
    // buildings are founded.
    Slot<bool(int buildingID, int buildingLevel)> IsPlotTarget{"UIServices.IsPlotTarget", Owner::Village, false};
    Slot<int()> GetCurUnlockPbNum{"UIServices.GetCurUnlockPbNum", Owner::Village, 0};

    // Story: the current plot row (none when no plot is active) and its red dot.
    Slot<const TolvaneConfig::PlotDefine*()> GetCurrentPlot{"UIServices.GetCurrentPlot", Owner::Story, nullptr};
    Slot<void(bool visible)> PlotsInfoRedDotVisible{"UIServices.PlotsInfoRedDotVisible", Owner::Story};
    // Beauty contest: the GDP limit of a stage.
    Slot<int(int stage)> GetStageLimit{"UIServices.GetStageLimit", Owner::BeautyContest, 0};
    // Charm city: the season-state request, whose reply chain closes the loading window.
    Slot<void()> CharmCityRewardsRequest{"UIServices.CharmCityRewardsRequest", Owner::CharmCity};
    // Friends' tower: the request of the player's own tower.
    Slot<void()> BuildTowerRequest{"UIServices.BuildTowerRequest", Owner::Tower};
    // Daily tasks: asks the counter service about the refresh, then closes the loading window
    // and opens the task window (UITaskController.GetTaskRefreshAvailableFromView).
    Slot<void()> GetTaskRefreshAvailableFromView{"UIServices.GetTaskRefreshAvailableFromView", Owner::DailyTasks};

    // Supervisors: the roster opened to choose a product building's supervisor, and the window that
    // takes the building's supervisor off again.
    Slot<void(int buildingTypeId)> ShowUISupervisor{"UIServices.ShowUISupervisor", Owner::Supervisors};
    Slot<void(int buildingTypeId)> ShowUIRemoveSupervisor{"UIServices.ShowUIRemoveSupervisor", Owner::Supervisors};

    // Tutorial: told when the start-up user-data request failed; it ends its chain only when the
    // current step depends on that reply.
    Slot<void()> TutorialUserDataFailed{"UIServices.TutorialUserDataFailed", Owner::Tutorial};

    static UIServices& Current();

    // The guide's current step (-1 without a guide) and the report of a waited-for action.
    static int TutorialStep();
    static void SetStateMachine();
    // The asset manager's unloading of what nothing uses any more (the start-up hook's).
    static void UnloadUnusedAssets();
};

// The wallet and titles as the windows read them: 0, none or nothing while the core systems
// are not created.
struct Wallet {
    static TokenNum Gold();
    static TokenNum Gdp();
    static int Diamond();
    static std::string PlayerName();
    static float BaseIncome();
    static int TitleId();
    static bool CheckConsumeDiamond(int price);
    static bool ConsumeDiamond(int price);
    static void ChangeName(const std::string& name);
};

// Opens a window by class name when the window list (UIConfig.json) has it; otherwise logs an
// error and does nothing. True when it was opened.
bool ShowUIFormsIfBuilt(const std::string& name, std::any data = {});

}  // namespace Game
