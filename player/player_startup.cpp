/*
 * Connects the player services to start-up in two ways: windows and reward services are registered
 * at once, while controller Inits and window openings are only stored as steps for later.
 */
#include "player/player_startup.h"

#include "framework/startup_steps.h"
#include "framework/ui/ui_manager.h"
#include "player/menu_controller.h"
#include "player/player_windows.h"
#include "player/reddot/red_dot_controller.h"
#include "player/service_wiring.h"
#include "player/top_info_controller.h"
#include "player/ui_menu.h"
#include "player/ui_top_info_view.h"
#include "player/village_info_controller.h"

namespace Game {

void RegisterPlayerStartup() {
    using Framework::StartupController;
    using Framework::StartupSteps;
    using Framework::StartupWindow;
    RegisterPlayerWindows();
    InstallRewardServices();
    // Only the function's address is handed over, so no controller is initialised during
    // installation.
    StartupSteps::SetController(StartupController::RedDotController, &RedDotController::Init);
    StartupSteps::SetController(StartupController::MenuController, &MenuController::Init);
    StartupSteps::SetController(StartupController::TopInfoController, &TopInfoController::Init);
    StartupSteps::SetController(StartupController::UIVillageInfoController, &UIVillageInfoController::Init);
    // The lambda asks for the UIManager when the step runs, not when it is registered, so nothing
    // is shown yet.
    StartupSteps::SetWindow(StartupWindow::UIMenu, [] { Framework::UIManager::Instance().ShowUIForms<UIMenu>(); });
    StartupSteps::SetWindow(StartupWindow::UITopInfoView,
                            [] { Framework::UIManager::Instance().ShowUIForms<UITopInfoView>(); });
}

}  // namespace Game
