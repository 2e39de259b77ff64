/*
 * Connects the guide to the framework through registrations and callbacks. Installation first
 * makes the window and mask types known, then sets the controller's start-up step and fills the
 * hook slots, and finally links the player windows. The callbacks look the controller up when they
 * are called, so installing does not need a live guide.
 */
#include "player/tutorial/tutorial_components.h"

#include "engine/core/node.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_hooks.h"
#include "player/service_hooks.h"
#include "player/tutorial/guide_mask.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_links.h"
#include "player/tutorial/tutorial_view.h"

namespace Game {

void RegisterTutorialWindows() {
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<TutorialView>();
    engine::ComponentTypes::Register(
        "GuideMask", [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* m = n.AddComponent<GuideMask>();
            // Both fields are optional in the template: the defaults give a black mask with alpha
            // 160 that takes touches.
            m->color = engine::tmpl::ReadColor(j, "color", engine::Color{0, 0, 0, 160});
            m->raycastTarget = engine::tmpl::ReadBool(j, "raycastTarget", true);
            return m;
        });
}

void InstallTutorial() {
    Framework::Installing installing(Framework::Owner::Tutorial);
    RegisterTutorialWindows();
    Framework::StartupSteps::SetController<TutorialController>(Framework::StartupController::TutorialController,
                                                               &TutorialController::Init);
    Framework::UIHooks::Get().tutorialViewActive = [] {
        // Without a controller or a live window the answer is false, so nothing counts as blocked
        // by the guide.
        if (!TutorialController::HasInstance()) return false;
        TutorialView* v = TutorialController::Instance().view.Get();
        return v && v->Blocking();
    };
    Framework::FeatureHooks::Get().tutorialJudgeIsDone = [] { TutorialController::Instance().JudgeIsDone(); };
    // The report of a waited-for screen or action (a building form's claim, the village's smoke
    // end and guided scroll end); the other reports are plain calls (tutorial_reports.h).
    ServiceHooks::Current().TutorialSetStateMachine = [] {
        // A report arriving before the controller exists is dropped; SetStateMachine itself
        // ignores one when no step is waiting.
        if (TutorialController::HasInstance()) TutorialController::Instance().SetStateMachine();
    };
    ConnectTutorialToPlayerWindows();
}

}  // namespace Game
