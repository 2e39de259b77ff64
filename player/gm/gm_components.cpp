/*
 * Registers factories that let templates create the debug panel and its three forms by type name,
 * and hooks the creation of the panel to the end of the game's initialisation. RegisterDebugPanel
 * does both, registering the types before it adds the listener.
 */
#include "player/gm/gm_components.h"

#include <nlohmann/json.hpp>

#include "engine/core/node.h"
#include "engine/templates/template.h"
#include "framework/event_center.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/widget_components.h"
#include "player/gm/gm_tools.h"

namespace Framework::GM {
namespace {

using nlohmann::json;

template <class F>
void RegisterForm(const char* type) {
    // The form factories ignore their JSON, so a form takes no settings from the template here.
    engine::ComponentTypes::Register(
        type,
        [](engine::Node& n, const json&, engine::TemplateLinks&) -> engine::Component* { return n.AddComponent<F>(); });
}

}  // namespace

void RegisterGMComponents() {
    Framework::RegisterUIComponents();
    Framework::RegisterWidgetComponents();
    engine::ComponentTypes::Register(
        "GMTools", [](engine::Node& n, const json& j, engine::TemplateLinks& links) -> engine::Component* {
            auto* t = n.AddComponent<GMTools>();
            // The objects shown and hidden together, by their paths in the template.
            if (auto it = j.find("viewRootList"); it != j.end() && it->is_array()) {
                // The link callback holds a handle instead of a raw pointer, so a panel destroyed
                // before the link runs is skipped.
                engine::Handle<GMTools> self(t);
                for (const auto& path : *it) {
                    if (!path.is_string()) continue;
                    links.Add(path.get<std::string>(), [self](engine::Node* target) {
                        if (GMTools* tools = self.Get()) tools->viewRootList.emplace_back(target);
                    });
                }
            }
            return t;
        });
    RegisterForm<FirstForm>("FirstForm");
    RegisterForm<SecondForm>("SecondForm");
    RegisterForm<ThirdForm>("ThirdForm");
}

void RegisterDebugPanel() {
    RegisterGMComponents();
    EventCenter::AddListener(EventMsgType::GameInitDone, CallBack<>([] {
                                 UIRoot* root = UIRoot::Instance();
                                 // The search for an existing GMTools keeps a repeated
                                 // GameInitDone from making a second panel under the same root.
                                 if (root && root->fixedRoot && !root->fixedRoot->GetComponentInChildren<GMTools>(true))
                                     GMTools::Create(root->fixedRoot);
                             }));
}

}  // namespace Framework::GM
