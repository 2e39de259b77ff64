/*
 * Turns the JSON fields of each engine component into a live component on a node. One registration
 * call stores a reader per type name; the template builder later looks the reader up and hands it
 * the node, the component's JSON object and the link list of the template being built. A reader
 * adds its component first, then fills the fields. Fields that refer to other nodes cannot be
 * filled then, because the target may not be built yet, so they are queued as links that the
 * builder runs once the tree stands.
 */
#include "engine/templates/builtin_components.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/assets/atlas.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton.h"
#include "engine/templates/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/loop_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

using nlohmann::json;
using namespace tmpl;

// The current values serve as fallbacks, so a key left out of the JSON keeps what the component
// already has.
void ReadGraphic(Graphic& g, const json& j) {
    g.color = ReadColor(j, "color", g.color);
    g.raycastTarget = ReadBool(j, "raycastTarget", g.raycastTarget);
}

// "sprite": {"atlas": "...", "name": "..."} or "sprite": {"path": "Assets/....png", "size": [w, h]}
Sprite ReadSprite(const json& j, const std::string& where) {
    Sprite s;
    auto it = j.find("sprite");
    // Without a "sprite" object the caller gets a default Sprite, and nothing is logged, since an
    // image may be plain colour.
    if (it == j.end() || !it->is_object()) return s;
    const std::string atlas = ReadString(*it, "atlas"), name = ReadString(*it, "name");
    // A non-empty "atlas" decides the case: "path" and "size" are then not read, even when the
    // name is not found in the atlas.
    if (!atlas.empty()) {
        if (auto found = Atlases::GetSprite(atlas, name)) return *found;
        Log::Error("sprite 不存在 atlas:" + atlas + " name:" + name + " (" + where + ")");
        // The names asked for stay in the ref, so the sprite still tells which picture was wanted.
        s.ref = {atlas, name, ""};
        return s;
    }
    // A picture file named by its asset path is drawn from the content root (the updated copy
    // first); a missing one keeps the image's colour.
    const std::string path = ReadString(*it, "path");
    // The size is taken from the JSON, not from the picture, and is read before the path is
    // tested. {"size": [64, 32]} without a path therefore still gives a sprite of 64 x 32.
    s.size = ReadVec2(*it, "size", {0, 0});
    if (path.empty()) return s;
    if (auto file = assets::Resolve(path)) {
        s.ref.path = file->string();
        s.hasPicture = true;
    } else {
        Log::Error("picture 不存在 path:" + path + " (" + where + ")");
    }
    return s;
}

// The match is exact and case-sensitive: "Left" is taken, while "left" or an absent key gives the
// fallback f.
HAlign ReadHAlign(const std::string& a, HAlign f) {
    if (a == "Left") return HAlign::Left;
    if (a == "Center") return HAlign::Center;
    if (a == "Right") return HAlign::Right;
    return f;
}

VAlign ReadVAlign(const std::string& a, VAlign f) {
    if (a == "Top") return VAlign::Top;
    if (a == "Middle") return VAlign::Middle;
    if (a == "Bottom") return VAlign::Bottom;
    return f;
}

// Shared by Button, Toggle, Slider and InputField, so a key added here becomes valid for all four.
void ReadSelectable(Selectable& s, const json& j, TemplateLinks& links) {
    s.SetInteractable(ReadBool(j, "interactable", true));
    if (auto it = j.find("targetGraphic"); it != j.end() && it->is_string()) {
        // The link runs after this reader has returned, so it holds a handle rather than a
        // pointer. If the component is gone by then, Get() gives null and the link does nothing.
        Handle<Selectable> self(&s);
        links.Add(it->get<std::string>(), [self](Node* n) {
            // n needs no null test, because the builder runs a link only when its path has led to
            // a node.
            if (Selectable* s = self.Get()) s->targetGraphic = n->GetComponent<Graphic>();
        });
    }
    // Each colour falls back on its own: {"colors": {"pressed": "#808080"}} changes the pressed
    // colour and leaves the other three.
    if (auto c = j.find("colors"); c != j.end() && c->is_object()) {
        s.colors.normal = ReadColor(*c, "normal", s.colors.normal);
        s.colors.highlighted = ReadColor(*c, "highlighted", s.colors.highlighted);
        s.colors.pressed = ReadColor(*c, "pressed", s.colors.pressed);
        s.colors.disabled = ReadColor(*c, "disabled", s.colors.disabled);
    }
}

// Links a Handle<T> field to the T on the node at the path given under `key`.
template <class Owner, class T>
void LinkComponent(Owner& owner, Handle<T> Owner::*field, const json& j, const char* key, TemplateLinks& links) {
    // A missing or non-string key leaves the handle as it is. An empty string is a real path, the
    // template's root, so it does queue a link.
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return;
    Handle<Owner> self(&owner);
    links.Add(it->get<std::string>(), [self, field](Node* n) {
        if (Owner* o = self.Get()) {
            // A handle to a Node takes the target itself; any other handle type takes the
            // component of that type found on the target. The test must be made at compile time,
            // as the two assignments do not both fit one T.
            if constexpr (std::is_same_v<T, Node>)
                (o->*field) = n;
            else
                (o->*field) = n->GetComponent<T>();
        }
    });
}

// States keep their array order, and the links between them are plain state names: "next" and the
// trigger values are stored as text.
AnimatorController ReadController(const json& j) {
    AnimatorController c;
    c.defaultState = ReadString(j, "defaultState");
    if (auto states = j.find("states"); states != j.end() && states->is_array())
        for (const json& s : *states) {
            AnimatorState st;
            st.name = ReadString(s, "name");
            // The clip name defaults to the state name, so {"name": "Open"} alone gives state
            // "Open" with clip "Open", length 0 and no looping.
            st.clip.name = ReadString(s, "clip", st.name);
            st.clip.length = ReadFloat(s, "length", 0);
            st.clip.loop = ReadBool(s, "loop", false);
            st.next = ReadString(s, "next");
            c.states.push_back(std::move(st));
        }
    // Each entry maps a trigger to a state: {"close": "Closing"} stores triggers["close"] =
    // "Closing". Values that are not strings are skipped.
    if (auto t = j.find("triggers"); t != j.end() && t->is_object())
        for (auto& [name, state] : t->items())
            if (state.is_string()) c.triggers[name] = state.get<std::string>();
    return c;
}

}  // namespace

void RegisterEngineComponents() {
    // Lets the builder call this before every build at almost no cost. It also matters for
    // overrides: registering replaces a reader of the same name, so one that the game registers
    // after the first call stays in force, while one registered before it is replaced.
    static bool done = false;
    if (done) return;
    done = true;

    // The reference resolution is not a template field, so a canvas built here keeps the 720 x
    // 1280 default.
    ComponentTypes::Register("Canvas", [](Node& n, const json& j, TemplateLinks&) -> Component* {
        auto* c = n.AddComponent<Canvas>();
        c->sortingOrder = ReadInt(j, "sortingOrder", 0);
        c->overrideSorting = ReadBool(j, "overrideSorting", false);
        return c;
    });
    ComponentTypes::Register("CanvasGroup", [](Node& n, const json& j, TemplateLinks&) -> Component* {
        auto* g = n.AddComponent<CanvasGroup>();
        g->alpha = ReadFloat(j, "alpha", 1);
        g->blocksRaycasts = ReadBool(j, "blocksRaycasts", true);
        g->interactable = ReadBool(j, "interactable", true);
        g->ignoreParentGroups = ReadBool(j, "ignoreParentGroups", false);
        return g;
    });
    ComponentTypes::Register("Mask", [](Node& n, const json& j, TemplateLinks&) -> Component* {
        auto* m = n.AddComponent<Mask>();
        m->showMaskGraphic = ReadBool(j, "showMaskGraphic", true);
        return m;
    });
    ComponentTypes::Register("Image", [](Node& n, const json& j, TemplateLinks&) -> Component* {
        auto* img = n.AddComponent<Image>();
        ReadGraphic(*img, j);
        // The node's name goes along only to say in the log where a missing sprite was asked for.
        img->sprite = ReadSprite(j, n.name());
        // Only "Filled" here and "Vertical" below change anything; other values leave the
        // component's defaults.
        if (ReadString(j, "imageType") == "Filled") img->type = Image::Type::Filled;
        if (ReadString(j, "fillMethod") == "Vertical") img->fillMethod = Image::FillMethod::Vertical;
        img->fillOrigin = ReadInt(j, "fillOrigin", 0);
        img->SetFillAmount(ReadFloat(j, "fillAmount", 1));
        img->gray = ReadBool(j, "gray", false);
        // Must follow the sprite, which the native size depends on. The builder has applied the
        // node's "rect" before its components, so a size set here comes after the one in "rect".
        if (ReadBool(j, "nativeSize", false)) img->SetNativeSize();
        return img;
    });
    ComponentTypes::Register("Text", [](Node& n, const json& j, TemplateLinks&) -> Component* {
        auto* t = n.AddComponent<Text>();
        ReadGraphic(*t, j);
        t->text = ReadString(j, "text");
        t->fontSize = ReadInt(j, "fontSize", t->fontSize);
        // An unknown or absent alignment keeps the component's own default, which is passed in as
        // the fallback.
        t->hAlign = ReadHAlign(ReadString(j, "hAlign"), t->hAlign);
        t->vAlign = ReadVAlign(ReadString(j, "vAlign"), t->vAlign);
        t->richText = ReadBool(j, "richText", true);
        t->wrap = ReadBool(j, "wrap", true);
        return t;
    });
    ComponentTypes::Register("Button", [](Node& n, const json& j, TemplateLinks& links) -> Component* {
        auto* b = n.AddComponent<Button>();
        ReadSelectable(*b, j, links);
        return b;
    });
    ComponentTypes::Register("Toggle", [](Node& n, const json& j, TemplateLinks& links) -> Component* {
        auto* t = n.AddComponent<Toggle>();
        ReadSelectable(*t, j, links);
        // The graphic and the group are not linked yet when the state is set; both handles are
        // filled later, when the builder runs the links.
        t->SetIsOn(ReadBool(j, "isOn", false), false);
        LinkComponent(*t, &Toggle::graphic, j, "graphic", links);
        LinkComponent(*t, &Toggle::group, j, "group", links);
        return t;
    });
    ComponentTypes::Register("ToggleGroup", [](Node& n, const json& j, TemplateLinks&) -> Component* {
        auto* g = n.AddComponent<ToggleGroup>();
        g->allowSwitchOff = ReadBool(j, "allowSwitchOff", false);
        return g;
    });
    ComponentTypes::Register("Slider", [](Node& n, const json& j, TemplateLinks& links) -> Component* {
        auto* s = n.AddComponent<Slider>();
        ReadSelectable(*s, j, links);
        s->wholeNumbers = ReadBool(j, "wholeNumbers", false);
        if (ReadString(j, "direction") == "BottomToTop") s->direction = Slider::Direction::BottomToTop;
        // Whole numbers and range come before the value, so that SetValue works with the
        // template's range and not the default one. With "max": 10 and "value": 5 the range is
        // already 0..10 when 5 arrives.
        s->SetRange(ReadFloat(j, "min", 0), ReadFloat(j, "max", 1));
        s->SetValue(ReadFloat(j, "value", 0), false);
        LinkComponent(*s, &Slider::fillRect, j, "fillRect", links);
        LinkComponent(*s, &Slider::handleRect, j, "handleRect", links);
        return s;
    });
    ComponentTypes::Register("InputField", [](Node& n, const json& j, TemplateLinks& links) -> Component* {
        auto* f = n.AddComponent<InputField>();
        ReadSelectable(*f, j, links);
        // Set ahead of the text below, so the limit is already known when SetText is called.
        f->characterLimit = ReadInt(j, "characterLimit", 0);
        LinkComponent(*f, &InputField::textComponent, j, "textComponent", links);
        LinkComponent(*f, &InputField::placeholder, j, "placeholder", links);
        const std::string text = ReadString(j, "text");
        // Runs before the text component is linked, and is skipped when there is no text to set.
        if (!text.empty()) f->SetText(text);
        return f;
    });
    ComponentTypes::Register("ScrollRect", [](Node& n, const json& j, TemplateLinks& links) -> Component* {
        auto* s = n.AddComponent<ScrollRect>();
        // Both directions scroll unless switched off, so a purely vertical list needs
        // "horizontal": false.
        s->horizontal = ReadBool(j, "horizontal", true);
        s->vertical = ReadBool(j, "vertical", true);
        s->inertia = ReadBool(j, "inertia", true);
        LinkComponent(*s, &ScrollRect::content, j, "content", links);
        LinkComponent(*s, &ScrollRect::viewport, j, "viewport", links);
        return s;
    });
    ComponentTypes::Register("LoopList", [](Node& n, const json& j, TemplateLinks& links) -> Component* {
        auto* l = n.AddComponent<LoopList>();
        // Anything but the exact word "Horizontal" gives a vertical list.
        l->axis =
            ReadString(j, "axis", "Vertical") == "Horizontal" ? LoopList::Axis::Horizontal : LoopList::Axis::Vertical;
        // From here on the component's own values are the fallbacks, so the list's defaults live
        // in LoopList alone and not in this reader.
        l->itemSize = ReadVec2(j, "itemSize", l->itemSize);
        l->spacing = ReadFloat(j, "spacing", l->spacing);
        l->columns = ReadInt(j, "columns", l->columns);
        l->crossSpacing = ReadFloat(j, "crossSpacing", l->crossSpacing);
        l->inertia = ReadBool(j, "inertia", l->inertia);
        l->snapToPage = ReadBool(j, "snapToPage", l->snapToPage);
        l->itemsPerPage = ReadInt(j, "itemsPerPage", l->itemsPerPage);
        l->snapDuration = ReadFloat(j, "snapDuration", l->snapDuration);
        l->flickSpeed = ReadFloat(j, "flickSpeed", l->flickSpeed);
        LinkComponent(*l, &LoopList::content, j, "content", links);
        return l;
    });
    // A skeletal figure: "data" names its skeleton data asset; it starts in "initialSkin" with
    // "startingAnimation" (looping when "loop").
    ComponentTypes::Register("Skeleton", [](Node& n, const json& j, TemplateLinks&) -> Component* {
        auto* s = n.AddComponent<Skeleton>();
        s->initialSkinName = ReadString(j, "initialSkin");
        s->startingAnimation = ReadString(j, "startingAnimation");
        s->startingLoop = ReadBool(j, "loop", false);
        // Loaded last, so the skin and the starting animation are already in place when the data
        // arrives.
        if (const std::string data = ReadString(j, "data"); !data.empty()) s->LoadData(data);
        return s;
    });
    // The drawing of the node's skeleton as a cut-out figure (after the "Skeleton").
    ComponentTypes::Register("SkeletonGraphic", [](Node& n, const json& j, TemplateLinks&) -> Component* {
        auto* g = n.AddComponent<SkeletonGraphic>();
        // FromHex gives an optional, so the colour changes only when the text parses. This reader
        // does not go through ReadGraphic, so "raycastTarget" has no effect on this type.
        if (auto c = Color::FromHex(ReadString(j, "color"))) g->color = *c;
        return g;
    });
    // A particle effect: "settings" names its settings asset (duration, loop, emission).
    ComponentTypes::Register("ParticleSystem", [](Node& n, const json& j, TemplateLinks&) -> Component* {
        auto* p = n.AddComponent<ParticleSystem>();
        if (const std::string settings = ReadString(j, "settings"); !settings.empty()) p->LoadSettings(settings);
        // The settings asset is loaded first and keys in the template override it: settings that
        // loop, with "loop": false here, end up not looping. A key left out keeps the loaded
        // value.
        if (j.contains("playOnEnable")) p->playOnEnable = ReadBool(j, "playOnEnable", p->playOnEnable);
        if (j.contains("loop")) p->loop = ReadBool(j, "loop", p->loop);
        return p;
    });
    // The drawing of the node's particles (after the "ParticleSystem").
    ComponentTypes::Register("ParticleGraphic", [](Node& n, const json&, TemplateLinks&) -> Component* {
        // Takes no fields of its own.
        return n.AddComponent<ParticleGraphic>();
    });
    ComponentTypes::Register("Animator", [](Node& n, const json& j, TemplateLinks&) -> Component* {
        auto* a = n.AddComponent<Animator>();
        // Without a "controller" object the animator keeps its default controller.
        if (auto c = j.find("controller"); c != j.end() && c->is_object()) a->controller = ReadController(*c);
        return a;
    });
}

}  // namespace engine
