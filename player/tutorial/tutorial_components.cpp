#include "player/tutorial/tutorial_components.h"

#include "engine/assets/template.h"
#include "engine/core/node.h"
#include "framework/ui/ui_components.h"
#include "player/tutorial/guide_mask.h"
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

}  // namespace Game
