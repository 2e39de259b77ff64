/*
 * Registers the UI components and the duel window, then hands the controller's Init to the
 * start-up list as a pointer, so no duel model is made here.
 */
#include "competitions/duel/duel_install.h"

#include "competitions/duel/ui_pk_contorller.h"
#include "competitions/duel/ui_pk_view.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"

namespace Game {

void InstallDuel() {
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UIPKView>();
    Framework::StartupSteps::SetController<UIPKContorller>(Framework::StartupController::UIPKContorller,
                                                           &UIPKContorller::Init);
}

}  // namespace Game
