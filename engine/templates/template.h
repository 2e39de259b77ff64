#pragma once
// Window templates: JSON files describing a tree of UI nodes that the game instantiates. Every
// window, widget and the UI root is one. The format, shared by all templates:
//
//   node      = { "name": "closeBtn",                       (required)
//                 "active": true,                           (default true)
//                 "rect": rect,                             (default: centred, 100 x 100)
//                 "components": [ component, ... ],
//                 "children": [ node, ... ],
//                 "template": "Assets/.../Other.json" }     (optional: this node is an instance
//                                                            of another template; "name",
//                                                            "rect" and "active" given here win)
//   rect      = { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//                 "pos": [x, y] (anchored position), "size": [w, h] (size delta),
//                 "scale": [x, y], "rotation": degrees,
//                 "stretch": true  (anchors 0..1 and no size delta: fills the parent) }
//   component = { "type": "Image", "enabled": true, ...fields of that type... }
//
// Coordinates are reference units of the 720 x 1280 canvas, y up. Fields that refer to another
// node of the same template ("targetGraphic", "content", ...) give its path from the template's
// root ("Panel/Content"; "" is the root). Colours are "#RRGGBB" or "#RRGGBBAA". Engine types and
// their fields are registered in builtin_components.cpp; the game registers its own (windows,
// buttons) the same way, by type name.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template_fields.h"
#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {

class Node;
class Component;
struct TemplateAsset;

// Links a component's field to another node of the template, once the whole tree is built.
class TemplateLinks {
public:
    void Add(std::string path, std::function<void(Node*)> set) { links_.push_back({std::move(path), std::move(set)}); }

    struct Link {
        std::string path;
        std::function<void(Node*)> set;
    };
    std::vector<Link> links_;
};

using ComponentReader = std::function<Component*(Node& node, const nlohmann::json& fields, TemplateLinks& links)>;

class ComponentTypes {
public:
    // The reader adds the component to the node and sets its fields.
    static void Register(const std::string& type, ComponentReader reader);
    static bool Has(const std::string& type);
    static const ComponentReader* Find(const std::string& type);
};

class TemplateBuilder {
public:
    // Makes the node tree of `asset` under `parent` (a top node of the active scene when null).
    // Components are set up before any of them wakes: the tree is built inactive and activated
    // at the end, as its root's "active" says. Unknown component types and bad links are logged.
    static Node* Instantiate(const TemplateAsset& asset, Node* parent);

private:
    class Impl;
};

}  // namespace engine
