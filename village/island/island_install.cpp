/*
 * Registers the island's window and components, puts its controller into the start-up list and, in
 * debug-panel builds, installs the unlock switch.
 */
#include "village/island/island_install.h"

#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "village/island/ui_island_development_controller.h"
#include "village/island/ui_island_development_view.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "player/gm/gm_services.h"
#endif

namespace Game {

void InstallIsland() {
    Framework::Installing installing(Framework::Owner::Island);
    RegisterIslandComponents();
    Framework::StartupSteps::SetController<UIIslandDevelopmentController>(
        Framework::StartupController::UIIslandDevelopmentController, &UIIslandDevelopmentController::Init);
#ifdef VILLAGE_DEBUG_PANEL
    Framework::GM::GMServices::Current().toggleIslandUnlock = [] {
        // HasInstance is tested first, so without a controller the switch answers false and
        // Instance is not called.
        return UIIslandDevelopmentController::HasInstance() && UIIslandDevelopmentController::Instance().ToggleUnlock();
    };
#endif
}

}  // namespace Game
