#pragma once
// Template readers of the framework's UI components: MyButton, MyToggle, UIAnimator, UIRoot, and
// every window class. A window's template entry is its class name with the window fields:
//   {"type": "UIMessageBoxView", "uiBaseType": "PopUp", "isFirstView": true}
#include <string>

#include "engine/core/node.h"
#include "engine/templates/template.h"
#include "framework/ui/ui_base.h"

namespace Framework {

// Registers the readers of the framework's components (once).
void RegisterUIComponents();

// Reads the fields every window has.
void ReadWindowFields(UIBase& window, const nlohmann::json& fields);

// Makes a window class instantiable from templates under its class name.
template <class T>
void RegisterWindow() {
    engine::ComponentTypes::Register(
        std::string(T::kUIName),
        [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* w = n.AddComponent<T>();
            ReadWindowFields(*w, j);
            return w;
        });
}

}  // namespace Framework
