/*
 * Runs component callbacks from three pass lists and a queue of pending starts. Enabling a
 * component appends it to the lists its wants_ bits name, and slots_ remembers the positions.
 * Leaving a list only nulls the entry, and RunPass closes the gaps once it has walked the list.
 * The callbacks run through Guard, so an exception is logged and the next component still gets its
 * turn.
 */
#include "engine/core/component.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/component_lists.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

// Reached when a class does not override the callback, or calls this version itself. Clearing the
// bit makes RunPass take the component out of that list, so an unused callback costs one empty
// call.
void Component::FixedUpdate() { wants_ &= ~(1u << ComponentLists::kFixed); }
void Component::Update() { wants_ &= ~(1u << ComponentLists::kUpdate); }
void Component::LateUpdate() { wants_ &= ~(1u << ComponentLists::kLate); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || destroyed_) return;
    // live_ tells whether the component is in the lists, so it is not entered or removed twice.
    // Before awake_ is set, or on an inactive node, only the flag changes.
    if (enabled && awake_ && !live_ && node_->ActiveInHierarchy())
        ComponentLists::Enable(*this);
    else if (!enabled && live_)
        ComponentLists::Disable(*this);
}

TaskRef Component::StartTask(Task task) {
    if (!node_ || destroyed_ || !node_->ActiveInHierarchy()) {
        Log::Error("Task not started: the node \"" + (node_ ? node_->name() : std::string()) + "\" is inactive");
        return TaskRef(LaunchTask(Task{}));
    }
    // Finished tasks are dropped at each start, so the list does not keep growing.
    std::erase_if(tasks_, [](const auto& s) { return TaskRef(s).IsDone(); });
    auto state = LaunchTask(std::move(task));
    tasks_.push_back(state);
    return TaskRef(std::move(state));
}

void Component::StopAllTasks() {
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& s : tasks) TaskRef(s).Stop();
}

// ---- the engine's lists of live components ----

namespace {

struct Lists {
    std::vector<Component*> pass[3];
    bool holes[3] = {false, false, false};
    std::vector<Handle<Component>> starts;
};

Lists& L() {
    static Lists& lists = *new Lists;  // never destroyed: nodes may outlive static destruction
    return lists;
}

}  // namespace

void ComponentLists::Guard(const char* hook, Component& c, void (*call)(Component&)) {
    try {
        call(c);
    } catch (const std::exception& e) {
        Log::Exception(std::string(hook) + " of \"" + (c.node() ? c.node()->name() : std::string()) +
                       "\" failed: " + e.what());
    } catch (...) {
        Log::Exception(std::string(hook) + " failed with an unknown exception");
    }
}

void ComponentLists::Enable(Component& c) {
    c.live_ = true;
    for (int w = 0; w < 3; ++w) {
        if (c.wants_ & (1u << w)) {
            c.slots_[w] = static_cast<int>(L().pass[w].size());
            L().pass[w].push_back(&c);
        }
    }
    // A component disabled and enabled again before its Start is queued twice; started_ keeps that
    // to one call.
    if (!c.started_) L().starts.emplace_back(&c);
    Guard("OnEnable", c, [](Component& x) { x.OnEnable(); });
}

void ComponentLists::Disable(Component& c) {
    c.live_ = false;
    Unlist(c);
    Guard("OnDisable", c, [](Component& x) { x.OnDisable(); });
}

void ComponentLists::Unlist(Component& c) {
    for (int w = 0; w < 3; ++w) {
        if (c.slots_[w] >= 0) {
            // Erasing would shift the entries under a running RunPass and make other components'
            // slots wrong; a null keeps the positions valid.
            L().pass[w][static_cast<std::size_t>(c.slots_[w])] = nullptr;
            L().holes[w] = true;
            c.slots_[w] = -1;
        }
    }
}

void ComponentLists::RunStarts() {
    auto& starts = L().starts;
    // Start may enable further components and so grow the queue. Walking by index stays valid
    // then, and the new ones start in this same call.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        Component* c = starts[i].Get();
        if (c && c->live_ && !c->started_) {
            c->started_ = true;
            Guard("Start", *c, [](Component& x) { x.Start(); });
        }
    }
    starts.clear();
}

void ComponentLists::RunPass(int which) {
    auto& list = L().pass[which];
    const unsigned bit = 1u << which;
    // The size is read on every step: a component enabled during the pass runs in this pass.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        // A component enabled since the last RunStarts still gets Start before its first callback
        // of a pass.
        if (!c->started_) {
            c->started_ = true;
            Guard("Start", *c, [](Component& x) { x.Start(); });
            if (list[i] != c) continue;  // disabled or destroyed by its own Start
        }
        switch (which) {
            case kFixed:
                Guard("FixedUpdate", *c, [](Component& x) { x.FixedUpdate(); });
                break;
            case kUpdate:
                Guard("Update", *c, [](Component& x) { x.Update(); });
                break;
            default:
                Guard("LateUpdate", *c, [](Component& x) { x.LateUpdate(); });
                break;
        }
        // The entry is compared before c is read, because the callback may have disabled or
        // destroyed its own component.
        if (list[i] == c && !(c->wants_ & bit)) {
            list[i] = nullptr;
            c->slots_[which] = -1;
            L().holes[which] = true;
        }
    }
    if (L().holes[which]) {
        std::erase(list, nullptr);
        // Closing gaps moves entries: A, null, C becomes A, C, and the slot of C has to go from 2
        // to 1.
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->slots_[which] = static_cast<int>(i);
        L().holes[which] = false;
    }
}

std::size_t ComponentLists::Count(int which) {
    return static_cast<std::size_t>(
        std::count_if(L().pass[which].begin(), L().pass[which].end(), [](Component* c) { return c != nullptr; }));
}

void ComponentLists::Reset() { L() = Lists{}; }

}  // namespace engine
