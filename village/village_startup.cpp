/*
 * Plugs the village into the game by filling the start-up slots and the hook tables through which
 * the menu, the player services and the reward pop-up reach the buildings. The functions stored
 * here capture nothing and fetch their singletons when they are called. Installing therefore needs
 * no building models yet, and a later call sees the registry as it is at that moment.
 */
#include "village/village_startup.h"

#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/player_hooks.h"
#include "player/service_hooks.h"
#include "player/ui_services.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/map/ui_arrow.h"
#include "village/map/ui_back_ground.h"
#include "village/map/ui_base_building.h"
#include "village/map/village_windows.h"
#include "village/village_tutorial.h"

namespace Game {

void InstallVillage() {
    using Framework::StartupController;
    using Framework::StartupSteps;
    using Framework::StartupWindow;
    // Must stay a named local: a temporary would be destroyed at the end of this statement, before
    // the slots below are filled.
    Framework::Installing installing(Framework::Owner::Village);
    RegisterVillageWindows();
    StartupSteps::SetController<BackGroundController>(StartupController::BackGroundController,
                                                      &BackGroundController::BackgroundInit);
    StartupSteps::SetController<BuildingController>(StartupController::BuildingController, &BuildingController::Init);
    // The window is requested from the UI manager when the stored function runs, not while
    // installing.
    StartupSteps::SetWindow(StartupWindow::UIBackGround,
                            [] { Framework::UIManager::Instance().ShowUIForms<UIBackGround>(); });
    StartupSteps::SetWindow(StartupWindow::UIArrow, [] { Framework::UIManager::Instance().ShowUIForms<UIArrow>(); });
    // The game's one committee level: the continuous clicks, the top bar, the menu and the
    // village info read it.
    Framework::FeatureHooks::Get().committeeLevel = [] {
        auto& registry = BuildingController::Instance();
        // Level 1 is the answer until a committee model exists, so callers need no null check of
        // their own.
        return registry.committeeModel ? registry.committeeModel->level : 1;
    };
    // What the top bar, the menu and the village info ask of the village.
    auto& ui = UIServices::Current();
    ui.GetCurCommitteeDefine = [] { return BuildingController::Instance().GetCurCommitteeDefine(); };
    ui.IsPlotTarget = [](int id, int level) { return BuildingController::Instance().IsPlotTarget(id, level); };
    ui.GetCurUnlockPbNum = [] { return BuildingController::Instance().GetCurUnlockPbNum(); };
    PlayerHooks::Current().GetCurPBGold = [](int second) {
        return BuildingController::Instance().GetCurPBGold(second);
    };
    // What the building reward pop-up asks of the village once it has been answered.
    auto& rewards = ServiceHooks::Current();
    // TransferState is a static flag, so it is cleared without fetching the registry. It stays as
    // it was until the pop-up calls this.
    rewards.BuildingTransferDone = [] { BuildingController::TransferState = false; };
    rewards.GetPbModelCreateGoldDes = [](int id) { return BuildingController::Instance().GetPbModelCreateGoldDes(id); };
    // The row travels by reference and is not copied here, so it has to outlive the call.
    rewards.DoFlySpecialty = [](const TolvaneConfig::BuildingDefine& row) {
        BuildingController::Instance().DoFlySpecialty(row);
    };
    rewards.ClearUpgradeAnimationState = [] { UIBaseBuilding::SetUpgradeAnimationState(false); };
    // Runs while the installing scope above is still open, so the tutorial's connections are made
    // under the same owner as the slots.
    ConnectTutorialToVillage();
}

}  // namespace Game
