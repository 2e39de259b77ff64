#pragma once
// Binds a window's members to the nodes of its template: by path from the window's root
// ("Bottom/closeBtn") or, for a plain name, by the first node of that name in the tree (breadth
// first). A member that is missing, or whose node lacks the component, is logged and recorded,
// so the template check can list every fault at once.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"

namespace Framework {

class UIBinder {
public:
    explicit UIBinder(engine::Node* root, std::string owner) : root_(root), owner_(std::move(owner)) {}

    template <class T>
    void Bind(T*& member, std::string_view path) {
        member = nullptr;
        engine::Node* n = Locate(path);
        if (n) member = n->GetComponent<T>();
        if (!member) Missing(path, n != nullptr);
    }
    void Bind(engine::Node*& member, std::string_view path) {
        member = Locate(path);
        if (!member) Missing(path, false);
    }

    const std::vector<std::string>& missing() const { return missing_; }

    // The node at `path` under `root`: a slash path, or the first node of that name.
    static engine::Node* FindNode(engine::Node* root, std::string_view path);

private:
    engine::Node* Locate(std::string_view path) const { return FindNode(root_, path); }
    void Missing(std::string_view path, bool nodeFound);

    engine::Node* root_;
    std::string owner_;
    std::vector<std::string> missing_;
};

}  // namespace Framework
