#pragma once
// Components attach behaviour to nodes. The engine calls their hooks:
//   Awake        once, when the component first is on a node that is active in the hierarchy
//                (at once in AddComponent when the node is active);
//   OnEnable     each time it becomes enabled on an active node (after Awake);
//   Start        once, before its first per-frame call (at the latest in the next frame);
//   FixedUpdate  every fixed step, before the per-frame calls;
//   Update       every frame, in the order the components were enabled; a component enabled
//                during the pass runs in that same pass;
//   LateUpdate   every frame after tasks and animations;
//   OnDisable    when it is disabled, its node deactivated, or before it is destroyed;
//   OnDestroy    once, when it (or its node) is destroyed, if it was ever awake;
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit: the application notifications,
//                for enabled components of active nodes.
// Hooks are public so the engine can call them; only the engine calls them. An override of
// Update, LateUpdate or FixedUpdate must not call Component's own version: that version tells the
// engine the component has none, and it is dropped from that list.
// An exception escaping a hook is logged and the frame goes on.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"

namespace engine {

class Node;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }

    // Starts a task owned by this component (see task.h). On an inactive node the task is not
    // started: the error is logged and an ended handle returned.
    TaskRef StartTask(Task task);
    void StopAllTasks();

    // A copy of this component for Node::Instantiate; components that cannot be copied answer
    // nullptr and are left out of clones. Derive from Cloneable<T> to get the copy for free.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend struct ComponentLists;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool live_ = false;            // OnEnable has run and OnDisable not since
    bool destroyed_ = false;       // OnDestroy has run or is running
    int slots_[3] = {-1, -1, -1};  // places in the fixed / per-frame / late lists
    unsigned wants_ = 7;           // which of those lists it still wants
    std::vector<std::shared_ptr<detail::TaskState>> tasks_;
};

// CRTP helper: a component whose copy constructor makes a good clone.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
