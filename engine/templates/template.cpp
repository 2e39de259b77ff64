/*
 * Builds a node tree from template JSON in two passes: nodes and components are created
 * depth-first, then the links gathered on the way are resolved against the finished tree.
 * Component types are found by name in a registry that the engine and the game fill. A node may
 * name another template, which is loaded and built by its own builder with its own links. The top
 * root stays inactive and detached until all this is done; parenting and activation come last.
 */
#include "engine/templates/template.h"

#include "engine/assets/asset_manager.h"
#include "engine/assets/template_asset.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "engine/templates/builtin_components.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Created on first use, so a type can be registered from another file's static initialiser,
// whatever the order of start-up.
std::map<std::string, ComponentReader>& Readers() {
    static std::map<std::string, ComponentReader> readers;
    return readers;
}

// Stops a template that contains itself. The top one has depth 0 and loading is refused at depth
// 16, so at most 17 templates stand inside one another.
constexpr int kMaxDepth = 16;

void ReadRect(const Json& j, RectTransform& rt) {
    if (!j.is_object()) return;
    // Applied first so that the other keys can refine it: "stretch": true with "size": [-20, 0]
    // fills the parent but ends 20 units narrower.
    if (tmpl::ReadBool(j, "stretch", false)) rt.Stretch();
    rt.anchorMin = tmpl::ReadVec2(j, "anchorMin", rt.anchorMin);
    rt.anchorMax = tmpl::ReadVec2(j, "anchorMax", rt.anchorMax);
    rt.pivot = tmpl::ReadVec2(j, "pivot", rt.pivot);
    rt.anchoredPosition = tmpl::ReadVec2(j, "pos", rt.anchoredPosition);
    rt.sizeDelta = tmpl::ReadVec2(j, "size", rt.sizeDelta);
    rt.localScale = tmpl::ReadVec2(j, "scale", rt.localScale);
    rt.localRotation = tmpl::ReadFloat(j, "rotation", rt.localRotation);
}

}  // namespace

void ComponentTypes::Register(const std::string& type, ComponentReader reader) { Readers()[type] = std::move(reader); }
bool ComponentTypes::Has(const std::string& type) { return Readers().count(type) > 0; }
// The pointer stays valid while other types are registered, because map entries do not move.
const ComponentReader* ComponentTypes::Find(const std::string& type) {
    auto it = Readers().find(type);
    return it == Readers().end() ? nullptr : &it->second;
}

// One builder per template; the path it holds is used in log messages only.
class TemplateBuilder::Impl {
public:
    explicit Impl(std::string path) : path_(std::move(path)) {}

    // Builds one template's tree; its links resolve against its own root.
    Node* BuildTemplate(const Json& rootJson, Node* parent, int depth) {
        TemplateLinks links;
        Node* root = Build(rootJson, parent, links, depth, true);
        if (!root) return nullptr;
        // Links of nested templates have already run by now, inside Build, against their own
        // roots.
        for (auto& link : links.links_) {
            Node* target = link.path.empty() ? root : root->Find(link.path);
            if (!target) {
                Log::Error("Template " + path_ + ": no node \"" + link.path + "\" under " + root->name());
                continue;
            }
            link.set(target);
        }
        return root;
    }

private:
    Node* Build(const Json& j, Node* parent, TemplateLinks& links, int depth, bool isRoot) {
        if (!j.is_object()) {
            Log::Error("Template " + path_ + ": a node is not a JSON object");
            return nullptr;
        }
        Node* node = nullptr;
        if (auto ref = j.find("template"); ref != j.end() && ref->is_string()) {
            // The outer links are not passed on. If loading fails, this node is dropped with its
            // components and children, while its siblings are still built.
            node = Nested(ref->get<std::string>(), parent, depth);
            if (!node) return nullptr;
            if (auto name = j.find("name"); name != j.end() && name->is_string())
                node->SetName(name->get<std::string>());
        } else {
            node = Node::Create(tmpl::ReadString(j, "name", "Node"), parent);
            if (isRoot) node->SetActive(false);  // nothing wakes before the whole tree is set up
        }
        if (auto rect = j.find("rect"); rect != j.end()) ReadRect(*rect, node->rect());
        if (!isRoot) node->SetActive(tmpl::ReadBool(j, "active", node->ActiveSelf()));

        // On a node made from another template, these components and the children below are added
        // to those it already has.
        if (auto comps = j.find("components"); comps != j.end() && comps->is_array()) {
            for (const Json& c : *comps) {
                const std::string type = tmpl::ReadString(c, "type");
                const ComponentReader* reader = ComponentTypes::Find(type);
                if (!reader) {
                    Log::Error("Template " + path_ + ": unknown component type \"" + type + "\" on " + node->name());
                    continue;
                }
                // "enabled" is handled here for every type, so readers need not read it. A reader
                // may return null.
                if (Component* made = (*reader)(*node, c, links); made && !tmpl::ReadBool(c, "enabled", true))
                    made->SetEnabled(false);
            }
        }
        if (auto kids = j.find("children"); kids != j.end() && kids->is_array())
            for (const Json& child : *kids) Build(child, node, links, depth, false);
        return node;
    }

    Node* Nested(const std::string& path, Node* parent, int depth) {
        if (depth >= kMaxDepth) {
            Log::Error("Template " + path_ + ": templates nest too deep at " + path);
            return nullptr;
        }
        auto req = AssetManager::Load(path, AssetKind::Template);
        const TemplateAsset* nested = req->Template();
        Node* made = nullptr;
        if (nested) {
            Impl inner(path);
            made = inner.BuildTemplate(nested->root, parent, depth + 1);
        } else {
            Log::Error("Template " + path_ + ": cannot load the template " + path);
        }
        // The request is held until the tree is built, since the build reads the template's JSON,
        // and is released on failure too.
        AssetManager::Release(req);
        return made;
    }

    std::string path_;
};

Node* TemplateBuilder::Instantiate(const TemplateAsset& asset, Node* parent) {
    RegisterEngineComponents();
    Impl impl(asset.path);
    Node* root = impl.BuildTemplate(asset.root, nullptr, 0);
    if (!root) return nullptr;
    // Attaching is done while the root is inactive, so the components wake only at the activation
    // below, with their parent in place.
    if (parent) root->SetParent(parent);
    root->SetActive(tmpl::ReadBool(asset.root, "active", true));
    return root;
}

}  // namespace engine
