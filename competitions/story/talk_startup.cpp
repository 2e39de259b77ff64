/*
 * Registers the general dialogue window and enters UITalkController::Init in the start-up list, so
 * that the controller is set up with the others rather than here.
 */
#include "competitions/story/talk_startup.h"

#include "competitions/story/ui_talk_controller.h"
#include "competitions/story/ui_talk_view.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"

namespace Game {

void InstallTalk() {
    Framework::RegisterUIComponents();
    RegisterTalkWindow();
    Framework::StartupSteps::SetController<UITalkController>(Framework::StartupController::UITalkController,
                                                             &UITalkController::Init);
}

}  // namespace Game
