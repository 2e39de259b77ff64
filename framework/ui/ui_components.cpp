/*
 * Teaches the template system to build the framework's UI components from JSON. Each registered
 * reader adds its component to the node, fills it from the entry's fields and returns it;
 * references to other nodes go through TemplateLinks as callbacks. Buttons and toggles share one
 * reader for their common fields, and window classes share ReadWindowFields. RegisterUIComponents
 * has to run before a template that names these types is instantiated.
 */
#include "framework/ui/ui_components.h"

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/templates/builtin_components.h"
#include "framework/ui/my_button.h"
#include "framework/ui/my_toggle.h"
#include "framework/ui/ui_animator.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/widget_components.h"

namespace Framework {
namespace {

using nlohmann::json;
using namespace engine::tmpl;

// The engine selectable's fields that the game's buttons and toggles take from templates.
void ReadSelectableFields(engine::Selectable& s, const json& j, engine::TemplateLinks& links) {
    // A control is interactable unless its template says otherwise.
    s.SetInteractable(ReadBool(j, "interactable", true));
    if (auto it = j.find("targetGraphic"); it != j.end() && it->is_string()) {
        // The callback receives the named node and reaches the control through a handle, so a
        // control destroyed in the meantime is left alone.
        engine::Handle<engine::Selectable> self(&s);
        links.Add(it->get<std::string>(), [self](engine::Node* n) {
            if (auto* sel = self.Get()) sel->targetGraphic = n->GetComponent<engine::Graphic>();
        });
    }
    // The tints of the states (a tab drawn bright while it shows its page, say).
    if (auto c = j.find("colors"); c != j.end() && c->is_object()) {
        // Each tint falls back to the control's present one, so a template lists just those it
        // changes.
        s.colors.normal = ReadColor(*c, "normal", s.colors.normal);
        s.colors.highlighted = ReadColor(*c, "highlighted", s.colors.highlighted);
        s.colors.pressed = ReadColor(*c, "pressed", s.colors.pressed);
        s.colors.disabled = ReadColor(*c, "disabled", s.colors.disabled);
        s.ClearState();
    }
}

// A missing field means Normal, while a field that is present but unusable gives nullopt, so the
// caller can tell a default from a mistake. Both forms are accepted: the number 2 and the name of
// value 2 yield the same type.
std::optional<UIBaseType> ParseType(const json& j) {
    auto it = j.find("uiBaseType");
    if (it == j.end()) return UIBaseType::Normal;
    if (it->is_number_integer()) {
        // An integer that does not fit an int becomes -1 and fails the range check below, instead
        // of wrapping round to a valid type.
        int v = engine::json::IntegerIn<int>(*it).value_or(-1);
        if (v >= 0 && v <= 6) return static_cast<UIBaseType>(v);
        return std::nullopt;
    }
    if (!it->is_string()) return std::nullopt;
    const std::string s = it->get<std::string>();
    // Relies on the enum running from 0 to 6 without gaps. A type added after 6 needs this bound
    // and the one above raised. Names must match exactly, including case.
    for (int v = 0; v <= 6; ++v)
        if (s == UIBaseTypeName(static_cast<UIBaseType>(v))) return static_cast<UIBaseType>(v);
    return std::nullopt;
}

}  // namespace

// On an unknown type the window keeps the uiBaseType its class gave it; the error is logged and
// isFirstView is still read.
void ReadWindowFields(UIBase& window, const json& j) {
    if (auto type = ParseType(j))
        window.uiBaseType = *type;
    else
        engine::Log::Error("Window " + std::string(window.UIName()) + ": unknown uiBaseType");
    window.isFirstView = ReadBool(j, "isFirstView", false);
}

void RegisterUIComponents() {
    // Later calls return at once, so each reader is registered a single time however many callers
    // ask.
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineComponents();
    RegisterWidgetComponents();

    engine::ComponentTypes::Register(
        "MyButton", [](engine::Node& n, const json& j, engine::TemplateLinks& links) -> engine::Component* {
            auto* b = n.AddComponent<MyButton>();
            ReadSelectableFields(*b, j, links);
            b->_DisableColor = ReadColor(j, "_DisableColor", b->_DisableColor);
            b->clip = ReadString(j, "clip");
            b->isAddListener = ReadBool(j, "isAddListener", false);
            b->isPlayDefaultClip = ReadBool(j, "isPlayDefaultClip", false);
            b->btnStateSpec = ReadBool(j, "btnStateSpec", false);
            b->customAudioClip = ReadString(j, "customAudioClip");
            return b;
        });
    engine::ComponentTypes::Register(
        "MyToggle", [](engine::Node& n, const json& j, engine::TemplateLinks& links) -> engine::Component* {
            auto* t = n.AddComponent<MyToggle>();
            ReadSelectableFields(*t, j, links);
            t->SetIsOn(ReadBool(j, "isOn", false), false);
            if (auto it = j.find("graphic"); it != j.end() && it->is_string()) {
                engine::Handle<MyToggle> self(t);
                links.Add(it->get<std::string>(), [self](engine::Node* node) {
                    // If the named node has no Graphic, the toggle's graphic becomes null.
                    if (auto* tg = self.Get()) tg->graphic = node->GetComponent<engine::Graphic>();
                });
            }
            return t;
        });
    // UIAnimator and UIRoot take nothing from their template entry; adding the component is
    // enough.
    engine::ComponentTypes::Register("UIAnimator",
                                     [](engine::Node& n, const json&, engine::TemplateLinks&) -> engine::Component* {
                                         return n.AddComponent<UIAnimator>();
                                     });
    engine::ComponentTypes::Register("UIRoot",
                                     [](engine::Node& n, const json&, engine::TemplateLinks&) -> engine::Component* {
                                         return n.AddComponent<UIRoot>();
                                     });
}

}  // namespace Framework
