/*
 * Finds template nodes for a window's members and keeps a list of those that could not be bound,
 * so one failure does not stop the rest.
 */
#include "framework/ui/ui_binder.h"

#include <deque>

#include "engine/core/log.h"

namespace Framework {

engine::Node* UIBinder::FindNode(engine::Node* root, std::string_view path) {
    if (!root) return nullptr;
    if (path.find('/') != std::string_view::npos) return root->Find(path);
    std::deque<engine::Node*> queue{root};
    while (!queue.empty()) {
        engine::Node* n = queue.front();
        queue.pop_front();
        // The root never matches a plain name. Among equal names the shallowest wins, and at the
        // same depth the one queued first.
        if (n != root && n->name() == path) return n;
        for (int i = 0; i < n->ChildCount(); ++i) queue.push_back(n->Child(i));
    }
    return nullptr;
}

void UIBinder::Missing(std::string_view path, bool nodeFound) {
    std::string what = owner_ + "." + std::string(path) + (nodeFound ? ": wrong component" : ": no such node");
    engine::Log::Error("Window member not bound: " + what);
    missing_.push_back(std::move(what));
}

}  // namespace Framework
