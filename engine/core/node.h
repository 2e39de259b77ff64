#pragma once
// The node tree. A node has a name, a rect transform, an active flag, ordered children (sibling
// order is draw order and hit order) and components. Parents own their children; scenes own the
// nodes at the top. Hold a Handle<Node> to keep a reference that knows when the node is gone.
//
//   Node* panel = Node::Create("Panel", canvas);
//   auto* image = panel->AddComponent<Image>();
//   Node* ok = window->Find("Bottom/Buttons/Ok");
//   Node* copy = Node::Instantiate(*templateNode, parent);
//   Node::Destroy(panel);   // at the end of the frame
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"

namespace engine {

class Scene;

class Node : public Object {
public:
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A new active node, last child of `parent`, or a top node of the active scene.
    static Node* Create(std::string name, Node* parent = nullptr);
    // A deep copy of `original` (rect, active flags, cloneable components, children), placed
    // like Create places a node. Its components wake as Create would wake them.
    static Node* Instantiate(const Node& original, Node* parent = nullptr);
    // Destroys the node and its subtree at the end of the current frame.
    static void Destroy(Node* node);
    // Destroys now: OnDisable and OnDestroy hooks run before this returns.
    static void DestroyImmediate(Node* node);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy() has been called and the end of the frame has not come yet.
    bool IsDestroyPending() const { return destroyPending_; }

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }

    Node* parent() const { return parent_; }
    Scene* scene() const;
    // Moves the node under `parent` (nullptr: top of its scene) at `index` (-1: last).
    void SetParent(Node* parent, int index = -1);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const Node* ancestor) const;

    // The first direct child of that name.
    Node* FindChild(std::string_view name) const;
    // A descendant by "A/B/C" path of child names; inactive nodes are found too.
    Node* Find(std::string_view path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
        return found;
    }
    // Depth first, this node first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Destroys one component now (its OnDisable and OnDestroy run).
    void RemoveComponent(Component* component);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend void RunDeferredDestroys();

    explicit Node(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void Propagate(bool nowActive);
    void BeginDestroy();
    std::unique_ptr<Node> Detach();
    void Place(std::unique_ptr<Node> node, Node* parent, Scene* scene, int index);
    static void CloneInto(const Node& original, Node* copy);

    std::string name_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on top nodes only
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Called by the frame loop after the late-frame pass.
void RunDeferredDestroys();

}  // namespace engine
