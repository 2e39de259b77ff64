#include "player/tutorial/tutorial_components.h"

#include "engine/assets/template.h"
#include "engine/core/node.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "player/tutorial/guide_mask.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_view.h"

namespace Game {

void RegisterTutorialWindows() {
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<TutorialView>();
    engine::ComponentTypes::Register(
        "GuideMask", [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* m = n.AddComponent<GuideMask>();
            m->color = engine::tmpl::ReadColor(j, "color", engine::Color{0, 0, 0, 160});
            m->raycastTarget = engine::tmpl::ReadBool(j, "raycastTarget", true);
            return m;
        });
}

void RegisterTutorial() {
    RegisterTutorialWindows();
    Framework::StartupSteps::SetController<TutorialController>(Framework::StartupController::TutorialController,
                                                               &TutorialController::Init);
}

}  // namespace Game
