/*
 * Keeps the scene tree and runs component hooks as parts of it wake, sleep or go. A placed node is
 * owned by its parent's child list or, for a root, by its scene's root list; Place and Detach move
 * that ownership without running hooks. SetActive, SetParent and Instantiate pass a change of the
 * active state on to Propagate, while Attach wakes a single new component. Hooks may alter the
 * tree in mid-loop, so loops that run them walk handles, and removed nodes and components stay in
 * the Graveyard until RunDeferredDestroys frees them.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/component_lists.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

struct Graveyard {
    std::vector<Handle<Node>> pending;         // Destroy() calls waiting for the frame's end
    std::vector<std::unique_ptr<Node>> nodes;  // destroyed, freed at the frame's end
    std::vector<std::unique_ptr<Component>> components;
};

Graveyard& G() {
    static Graveyard& g = *new Graveyard;  // never destroyed: the last scenes go at exit
    return g;
}

// Lists parents before their children, which is the order BeginDestroy then runs the hooks in.
void CollectSubtree(Node* n, std::vector<Handle<Node>>& out) {
    out.emplace_back(n);
    for (int i = 0; i < n->ChildCount(); ++i) CollectSubtree(n->Child(i), out);
}

// A snapshot for loops that run hooks: a hook may add or remove components, which would invalidate
// iterators into the node's own list.
std::vector<Handle<Component>> ComponentsOf(const Node& n) {
    std::vector<Handle<Component>> list;
    for (auto& c : n.components()) list.emplace_back(c.get());
    return list;
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) { rect_.node_ = this; }

Node::~Node() = default;

Node* Node::Create(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(std::move(name)));
    Node* raw = node.get();
    raw->Place(std::move(node), parent, parent ? nullptr : &SceneManager::Active(), -1);
    // Set directly rather than through Propagate: a new node has no components to wake yet.
    raw->activeInHierarchy_ = raw->activeSelf_ && (!parent || parent->activeInHierarchy_);
    return raw;
}

// The scene is used only without a parent, and only roots store it, which is why scene() climbs to
// the top. A negative index or one past the end appends: with three siblings, 5 becomes 3. The
// active state is left to the caller.
void Node::Place(std::unique_ptr<Node> node, Node* parent, Scene* scene, int index) {
    auto& list = parent ? parent->children_ : scene->roots_;
    node->parent_ = parent;
    node->scene_ = parent ? nullptr : scene;
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(node));
}

// The node must be in a parent's or scene's list. The returned pointer is then the sole owner, so
// dropping it frees the whole subtree.
std::unique_ptr<Node> Node::Detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    activeSelf_ = active;
    // Under an inactive parent only the node's own flag changes; Propagate reads that flag when
    // the parent wakes.
    const bool now = active && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) Propagate(now);
}

void Node::Propagate(bool nowActive) {
    // This node and every descendant that is active itself (below an inactive-self node nothing
    // changes), parents before their children. Children are read only once their parent's
    // components have run, so a child that an Awake or OnEnable switches on is woken as well.
    std::vector<Handle<Node>> pending{Handle<Node>(this)};
    while (!pending.empty()) {
        Node* n = pending.back().Get();
        pending.pop_back();
        if (!n) continue;
        // Worked out again when the node is popped, because a hook run since it was pushed may
        // have switched it or its parent. A node that a nested call has already handled is skipped
        // here.
        const bool desired = n->activeSelf_ && (!n->parent_ || n->parent_->activeInHierarchy_);
        if (desired != nowActive || n->activeInHierarchy_ == desired) continue;
        n->activeInHierarchy_ = desired;
        for (auto& ch : ComponentsOf(*n)) {
            Component* c = ch.Get();
            if (!c || c->destroyed_) continue;
            if (nowActive) {
                if (!c->awake_) {
                    // Set before the call, so that a Propagate started from inside Awake does not
                    // run Awake a second time.
                    c->awake_ = true;
                    ComponentLists::Guard("Awake", *c, [](Component& x) { x.Awake(); });
                }
                // Every condition is tested after Awake, which may have disabled or removed the
                // component, switched the node off, or already had it enabled through a nested
                // Propagate.
                if (c->enabled_ && !c->live_ && !c->destroyed_ && n->activeInHierarchy_) ComponentLists::Enable(*c);
            } else {
                if (c->live_) ComponentLists::Disable(*c);
                // Outside the live_ test, so a disabled component's tasks end with its node's
                // deactivation too.
                c->StopAllTasks();
            }
        }
        // In reverse, so the first child comes off the stack first.
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            if ((*it)->activeSelf_) pending.emplace_back(it->get());
    }
}

// The component is in the list with its node set before Awake runs, so the hook can use both. On
// an inactive node it is only stored, and Propagate wakes it later.
void Node::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    components_.push_back(std::move(component));
    if (!activeInHierarchy_) return;
    c->awake_ = true;
    ComponentLists::Guard("Awake", *c, [](Component& x) { x.Awake(); });
    if (c->enabled_ && !c->live_ && !c->destroyed_ && activeInHierarchy_) ComponentLists::Enable(*c);
}

void Node::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& p) { return p.get() == component; });
    // A pointer this node does not hold, null included, returns here before it is dereferenced.
    if (it == components_.end() || component->destroyed_) return;
    if (component->live_) ComponentLists::Disable(*component);
    component->StopAllTasks();
    // Set before OnDestroy, so that a RemoveComponent call from inside that hook returns early.
    component->destroyed_ = true;
    if (component->awake_) ComponentLists::Guard("OnDestroy", *component, [](Component& x) { x.OnDestroy(); });
    component->MarkDestroyed();
    // The component may be running a hook right now: it is freed at the end of the frame.
    auto again = std::find_if(components_.begin(), components_.end(),
                              [component](const auto& p) { return p.get() == component; });
    // Searched again because the hooks above may have changed components_ and left the first
    // iterator invalid.
    if (again != components_.end()) {
        G().components.push_back(std::move(*again));
        components_.erase(again);
    }
}

void Node::SetParent(Node* parent, int index) {
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("SetParent: \"" + name_ + "\" cannot go under its own descendant");
        return;
    }
    // Read before Detach clears scene_: a node moved to the top level becomes a root of the scene
    // it was already in.
    Scene* home = scene();
    const bool was = activeInHierarchy_;
    auto self = Detach();
    Place(std::move(self), parent, parent ? nullptr : home, index);
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Hooks run only when the effective state changes: moving between two active parents is
    // silent, while going from an active to an inactive one disables the subtree.
    if (now != was) Propagate(now);
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int Node::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene()->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene()->roots_;
    const int from = SiblingIndex();
    const int last = static_cast<int>(list.size()) - 1;
    // The index is the final position, counted with the node taken out: in A B C D, moving A to 2
    // leaves B C D and then gives B C A D. Out-of-range values mean last.
    if (index < 0 || index > last) index = last;
    if (from == index) return;
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

Node* Node::FindChild(std::string_view name) const {
    for (auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        // Empty parts are skipped, so "/a//b" finds the same node as "a/b". A path with no names
        // at all never leaves this node, and the return below turns that into null.
        if (!part.empty()) n = n->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return n == this ? nullptr : const_cast<Node*>(n);
}

void Node::CloneInto(const Node& original, Node* copy) {
    copy->rect_ = original.rect_;
    // The copied rect still points at the original's node, so it is pointed at the copy.
    copy->rect_.node_ = copy;
    for (auto& c : original.components_) {
        if (c->destroyed_) continue;
        if (auto cloned = c->Clone()) {
            // 7 is the value a new component starts with, so the clone wants all three lists even
            // if its source has been dropped from some.
            cloned->wants_ = 7;
            copy->Attach(std::move(cloned));
        }
    }
    for (auto& child : original.children_) {
        std::unique_ptr<Node> n(new Node(child->name_));
        Node* raw = n.get();
        // Copied as a plain flag, not through SetActive, so no hook runs; Propagate reads it once
        // the root is switched on.
        raw->activeSelf_ = child->activeSelf_;
        copy->Place(std::move(n), copy, nullptr, -1);
        CloneInto(*child, raw);
    }
}

Node* Node::Instantiate(const Node& original, Node* parent) {
    // Built inactive, so that nothing wakes before the whole copy exists; then switched on.
    // Built detached (so that cloning a node into its own subtree copies what was there) and
    // inactive (so that nothing wakes before the whole copy exists); then placed and switched on.
    std::unique_ptr<Node> node(new Node(original.name_));
    Node* raw = node.get();
    raw->activeSelf_ = false;
    CloneInto(original, raw);
    raw->Place(std::move(node), parent, parent ? nullptr : &SceneManager::Active(), -1);
    // The copy's flag was set to false above, so for an active original this call sees a change
    // and wakes the subtree; had it been true, SetActive would return at once.
    raw->SetActive(original.activeSelf_);
    return raw;
}

void Node::Destroy(Node* node) {
    if (!node || node->destroyPending_ || node->IsDestroyed()) return;
    // Makes a second Destroy call queue nothing; the node stays in the tree and keeps running
    // until the deferred pass.
    node->destroyPending_ = true;
    G().pending.emplace_back(node);
}

// Three passes over the subtree: first live components are disabled and tasks stopped, then
// OnDestroy runs, and only then is everything marked destroyed. So the OnDisable calls of the
// first pass come before its OnDestroy calls, even across nodes.
void Node::BeginDestroy() {
    std::vector<Handle<Node>> subtree;
    CollectSubtree(this, subtree);
    for (auto& h : subtree) {
        for (auto& ch : ComponentsOf(*h.Get())) {
            Component* c = ch.Get();
            if (!c) continue;
            if (c->live_) ComponentLists::Disable(*c);
            c->StopAllTasks();
        }
    }
    for (auto& h : subtree) {
        Node* n = h.Get();
        if (!n) continue;
        // Cleared before the hooks, so a component attached from an OnDestroy is stored without
        // being woken.
        n->activeInHierarchy_ = false;
        for (auto& ch : ComponentsOf(*n)) {
            Component* c = ch.Get();
            if (!c || c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awake_) ComponentLists::Guard("OnDestroy", *c, [](Component& x) { x.OnDestroy(); });
        }
    }
    for (auto& h : subtree) {
        Node* n = h.Get();
        if (!n) continue;
        for (auto& c : n->components_) {
            ComponentLists::Unlist(*c);
            c->MarkDestroyed();
        }
        n->MarkDestroyed();
    }
}

void Node::DestroyImmediate(Node* node) {
    if (!node || node->IsDestroyed()) return;
    // Runs before Detach, so the hooks still see the node under its parent or scene.
    node->BeginDestroy();
    // A hook of this subtree may be running right now: the memory goes at the end of the frame.
    G().nodes.push_back(node->Detach());
}

void RunDeferredDestroys() {
    // An OnDestroy may queue further nodes; they go into the emptied list and are taken in the
    // next round. After eight rounds the rest stays queued for the next call, so hooks that keep
    // queueing cannot hold up the frame forever.
    for (int round = 0; round < 8 && !G().pending.empty(); ++round) {
        auto pending = std::move(G().pending);
        G().pending.clear();
        for (auto& h : pending)
            if (Node* n = h.Get()) Node::DestroyImmediate(n);
    }
    G().nodes.clear();
    G().components.clear();
}

}  // namespace engine
