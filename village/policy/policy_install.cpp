/*
 * Connects the policies to the start-up list, the template system and the tutorial.
 * PolicyController::Init is only handed over here, to be run as a start-up step.
 */
#include "village/policy/policy_install.h"

#include "framework/startup_steps.h"
#include "player/tutorial/tutorial_steps.h"
#include "village/policy/policy_controller.h"
#include "village/policy/ui_policy_view.h"

namespace Game {

void InstallPolicies() {
    RegisterPolicyComponents();
    Framework::StartupSteps::SetController<PolicyController>(Framework::StartupController::PolicyController,
                                                             &PolicyController::Init);
    TutorialSteps::SetFinder(TutorialTarget::PolicyView, [](std::string_view member, int) -> Framework::MyButton* {
        // The window is looked up on each call and no pointer is kept, so the guide gets null
        // while the controller or its window does not exist.
        UIPolicyView* view = PolicyController::HasInstance() ? PolicyController::Instance().view() : nullptr;
        if (!view || member != "secretBtn") return nullptr;
        return view->secretBtn;
    });
}

}  // namespace Game
