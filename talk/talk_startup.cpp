/*
 * Registers the UI components and the talk window, then gives the start-up list
 * UITalkController::Init, which creates the controller's model.
 */
#include "talk/talk_startup.h"

#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_view.h"

namespace Game {

void InstallTalk() {
    Framework::RegisterUIComponents();
    RegisterTalkWindow();
    Framework::StartupSteps::SetController<UITalkController>(Framework::StartupController::UITalkController,
                                                             &UITalkController::Init);
}

}  // namespace Game
