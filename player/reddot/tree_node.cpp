/*
 * Stores one counter per tree node and tells others when it changes. Both forms of ChangeValue end
 * in InternalChangeValue, which runs the listeners and marks the parent; the controller later
 * calls the parent's ChangeValue() to sum its children. Each node owns its children through its
 * map, and adding or removing them runs the controller's NodeNumChangeCallback.
 */
#include "player/reddot/tree_node.h"

#include <stdexcept>

#include "framework/my_log.h"
#include "player/reddot/red_dot_controller.h"

namespace Game {

TreeNode::TreeNode(std::string name) : m_Name(std::move(name)) {}
TreeNode::TreeNode(std::string name, TreeNode* parent) : m_Name(std::move(name)), m_Parent(parent) {}

const std::string& TreeNode::FullPath() const {
    // Name and parent are fixed at construction, so the path is built once and kept. The root's
    // name is left out of longer paths: "TaskRune/Task", not "Root/TaskRune/Task".
    if (m_FullPath.empty()) {
        if (!m_Parent || !m_Parent->m_Parent)
            m_FullPath = m_Name;  // the root and its children
        else
            m_FullPath = m_Parent->FullPath() + "/" + m_Name;
    }
    return m_FullPath;
}

int TreeNode::ChildrenCount() const {
    int n = 0;
    for (auto& [key, child] : m_Children) n += 1 + child->ChildrenCount();
    return n;
}

TreeNode::ListenerId TreeNode::AddListener(Listener callback) {
    const ListenerId id = nextListener_++;
    m_ChangeCallback.emplace_back(id, std::move(callback));
    return id;
}

void TreeNode::RemoveListener(ListenerId id) {
    for (auto it = m_ChangeCallback.begin(); it != m_ChangeCallback.end(); ++it)
        if (it->first == id) {
            m_ChangeCallback.erase(it);
            return;
        }
}

void TreeNode::ChangeValue(int newValue) {
    if (!m_Children.empty()) Framework::MyLog::LogWarning("不允许直接改变非叶子节点的值：" + FullPath());
    InternalChangeValue(newValue);
}

void TreeNode::ChangeValue() {
    int sum = 0;
    // Takes the children's stored values without descending, so a deeper change must have reached
    // them first. With no children left the sum is 0.
    for (auto& [key, child] : m_Children) sum += child->m_Value;
    InternalChangeValue(sum);
}

void TreeNode::InternalChangeValue(int newValue) {
    // An unchanged value stops here: no listener runs and nothing climbs further.
    if (m_Value == newValue) return;
    // Stored before the listeners run, so Value() already gives them the new number.
    m_Value = newValue;
    // A listener may remove itself or others: walk a copy.
    auto listeners = m_ChangeCallback;
    for (auto& [id, callback] : listeners) callback(newValue);
    auto& controller = RedDotController::Instance();
    if (controller.NodeValueChangeCallback) controller.NodeValueChangeCallback(this, newValue);
    controller.MarkDirtyNode(m_Parent);
}

TreeNode* TreeNode::GetChild(const RangeString& key) const {
    auto it = m_Children.find(key);
    return it == m_Children.end() ? nullptr : it->second.get();
}

TreeNode* TreeNode::AddChild(const RangeString& key) {
    if (GetChild(key)) throw std::logic_error("子节点添加失败，不允许重复添加：" + FullPath());
    auto child = std::make_unique<TreeNode>(key.ToString(), this);
    // Keeps a way to the node after the move below, which hands over the pointer and leaves the
    // node and its m_Name where they are.
    TreeNode* made = child.get();
    // The key views the child's own name, which lives as long as the entry.
    m_Children.emplace(RangeString(made->m_Name), std::move(child));
    if (auto& cb = RedDotController::Instance().NodeNumChangeCallback) cb();
    return made;
}

TreeNode* TreeNode::GetOrAddChild(const RangeString& key) {
    if (TreeNode* c = GetChild(key)) return c;
    return AddChild(key);
}

bool TreeNode::RemoveChild(const RangeString& key) {
    auto it = m_Children.find(key);
    if (it == m_Children.end()) return false;
    auto& controller = RedDotController::Instance();
    controller.MarkDirtyNode(this);
    // Must come before the erase, which frees the subtree the controller may still point to.
    controller.ForgetSubtree(it->second.get());
    m_Children.erase(it);
    if (controller.NodeNumChangeCallback) controller.NodeNumChangeCallback();
    return true;
}

void TreeNode::RemoveAllChild() {
    if (m_Children.empty()) return;
    auto& controller = RedDotController::Instance();
    for (auto& [key, child] : m_Children) controller.ForgetSubtree(child.get());
    m_Children.clear();
    // This node stays, and its next sum, over no children, brings it to 0.
    controller.MarkDirtyNode(this);
    if (controller.NodeNumChangeCallback) controller.NodeNumChangeCallback();
}

}  // namespace Game
