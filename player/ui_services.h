#pragma once
// What the top bar, the bottom menu and the village info call of features built on top of them:
// the committee, the story plots, the beauty contest, the charm city, the tower, the daily
// tasks, the tutorial, the clipboard. Each slot is plugged in by its owner when it starts; an
// empty slot means that feature is not part of the game yet, and the windows go without it (no
// plot, no tutorial step, the button does nothing). Tests put their own functions here. Emptied
// by the engine reset.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/records.h"
#include "player/token_num.h"

namespace Game {

struct UIServices {
    // Village: the committee's current row (CommitteeModel.GetCurCommitteeDefine) and its level
    // (1 for the first rank).
    std::function<const TolvaneConfig::CommitteeDefine*()> GetCurCommitteeDefine;
    std::function<int()> GetCommitteeLevel;
    // Village: whether a building of that id stands at that level or above; how many product
    // buildings are founded.
    std::function<bool(int buildingID, int buildingLevel)> IsPlotTarget;
    std::function<int()> GetCurUnlockPbNum;

    // Story: the current plot row (none when no plot is active) and its red dot.
    std::function<const TolvaneConfig::PlotDefine*()> GetCurrentPlot;
    std::function<void(bool visible)> PlotsInfoRedDotVisible;
    // Beauty contest: the GDP limit of a stage.
    std::function<int(int stage)> GetStageLimit;
    // Charm city: the season-state request, whose reply chain closes the loading window.
    std::function<void()> CharmCityRewardsRequest;
    // Friends' tower: the request of the player's own tower.
    std::function<void()> BuildTowerRequest;
    // Daily tasks: asks the counter service about the refresh, then closes the loading window
    // and opens the task window (UITaskController.GetTaskRefreshAvailableFromView).
    std::function<void()> GetTaskRefreshAvailableFromView;

    // Tutorial: the current step id and the report of a waited-for action. It is also told when
    // the start-up user-data request failed, and ends its chain only when the current step
    // depends on that reply.
    std::function<int()> TutorialCurID;
    std::function<void()> TutorialSetStateMachine;
    std::function<void()> TutorialUserDataFailed;

    // The system clipboard.
    std::function<void(const std::string& text)> SetClipboard;

    // The game-server POST of a form to a relative address; the callback gets the reply text,
    // or nothing after a failure the client has already toasted. Empty: through HttpSystem.
    using Reply = std::function<void(const std::optional<std::string>&)>;
    std::function<void(const std::string& address, const std::vector<std::pair<std::string, std::string>>& form,
                       Reply callback)>
        PostForm;

    static UIServices& Current();

    // Helpers that tolerate empty slots and missing systems.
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

// Opens a window by class name when the game has it (UIConfig.json lists it); otherwise logs
// that the window is not part of the game yet and does nothing. True when it was opened.
bool ShowUIFormsIfBuilt(const std::string& name, std::any data = {});

}  // namespace Game
