#pragma once
// The red-dot tree: counters addressed by "/"-separated paths ("TaskRune/Task/Daily"). Features
// set their leaves; each inner node holds the sum of its children, recomputed once a frame one
// level at a time, so a change climbs one level per frame. Badges (ReddotUI) listen to a node.
//
// The tree holds the paths of the RedDot table, made at Init. A path that the table does not
// name (or a prefix of one), or a malformed path, is logged as an error and answered with no
// node: a mistyped path never grows a dead branch. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/base_controller.h"
#include "framework/game_mgr_listeners.h"
#include "player/reddot/tree_node.h"

namespace Game {

class RedDotController : public Framework::BaseController<RedDotController>, public Framework::IOnUpdate {
public:
    // Run after a node was added or removed anywhere, and after any node's value changed.
    std::function<void()> NodeNumChangeCallback;
    std::function<void(TreeNode*, int)> NodeValueChangeCallback;

    char SplitChar() const { return m_SplitChar; }
    // The one builder that turns path segments into text.
    static std::string& CachedSb();
    TreeNode* Root() { return m_Root.get(); }

    // Start-up: the tree of the RedDot table's paths, summed from the next frame on.
    void Init();
    // Adds the paths (each with the nodes on the way) to the tree.
    void AddPaths(const std::vector<std::string>& paths);

    // The node of a path the tree knows; none (logged) for a malformed or unknown path.
    TreeNode* GetTreeNode(std::string_view path);
    // Subscribes to a node's value; returns the node (none without a callback or a node).
    TreeNode* AddListener(std::string_view path, TreeNode::Listener callback, TreeNode::ListenerId* id = nullptr);
    void RemoveListener(std::string_view path, TreeNode::ListenerId id);
    void RemoveAllListener(std::string_view path);
    void ChangeValue(std::string_view path, int newValue);
    // Adds `newValue`, or takes it away without going below 0.
    void AddValue(std::string_view path, bool add, int newValue);
    int GetValue(std::string_view path);
    bool RemoveTreeNode(std::string_view path);
    void RemoveAllTreeNode();

    // Marks an inner node for recomputation at the next frame (never the root).
    void MarkDirtyNode(TreeNode* node);
    // Drops a node about to be removed, with its subtree, from the cache and the dirty list.
    void ForgetSubtree(TreeNode* node);

    void MyUpdate() override;

private:
    friend class Framework::Singleton<RedDotController>;
    RedDotController();

    // Walks the path; creates missing nodes when `create`, else answers none at the first gap.
    TreeNode* Walk(std::string_view path, bool create);

    std::unordered_map<std::string, TreeNode*> m_AllNodes;
    std::vector<TreeNode*> m_DirtyNodes;
    std::unordered_set<TreeNode*> m_DirtySet;
    std::vector<TreeNode*> m_TempDirtyNodes;
    std::unique_ptr<TreeNode> m_Root;
    char m_SplitChar = '/';
    bool listening_ = false;
};

}  // namespace Game
