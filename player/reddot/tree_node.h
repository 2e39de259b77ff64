#pragma once
// One node of the red-dot tree: a named counter with value listeners. A leaf's value is set by
// its feature; an inner node's value is the sum of its children, recomputed by the controller.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "player/reddot/range_string.h"

namespace Game {

class TreeNode {
public:
    using Listener = std::function<void(int)>;
    using ListenerId = int;
    using ChildMap = std::unordered_map<RangeString, std::unique_ptr<TreeNode>, RangeStringHash>;

    explicit TreeNode(std::string name);
    TreeNode(std::string name, TreeNode* parent);

    const std::string& Name() const { return m_Name; }
    int Value() const { return m_Value; }
    TreeNode* Parent() const { return m_Parent; }
    // The name alone below the root; otherwise the parent's path, "/" and the name.
    const std::string& FullPath() const;
    const ChildMap& Children() const { return m_Children; }
    // All descendants.
    int ChildrenCount() const;
    std::string ToString() const { return FullPath(); }

    // Value listeners run in subscription order; the id removes one.
    ListenerId AddListener(Listener callback);
    void RemoveListener(ListenerId id);
    void RemoveAllListener() { m_ChangeCallback.clear(); }

    // A feature sets a leaf. Setting an inner node is allowed (with a warning) but the next
    // change below replaces it with the sum.
    void ChangeValue(int newValue);
    // Value = the sum of the children.
    void ChangeValue();

    TreeNode* GetChild(const RangeString& key) const;
    // Throws std::logic_error when a child of that name exists.
    TreeNode* AddChild(const RangeString& key);
    TreeNode* GetOrAddChild(const RangeString& key);
    bool RemoveChild(const RangeString& key);
    void RemoveAllChild();

private:
    void InternalChangeValue(int newValue);

    ChildMap m_Children;
    std::vector<std::pair<ListenerId, Listener>> m_ChangeCallback;
    mutable std::string m_FullPath;
    std::string m_Name;
    int m_Value = 0;
    TreeNode* m_Parent = nullptr;
    ListenerId nextListener_ = 1;
};

}  // namespace Game
