/*
 * Keeps a tree of counters reachable by text path and passes changes upward over several updates.
 * Lookups go through GetTreeNode, which tries the cache m_AllNodes first and then lets Walk follow
 * the tree segment by segment. A changed node marks its parent, and MyUpdate sums the marked
 * nodes. The cache and the dirty list hold plain pointers into the tree that m_Root owns, so a
 * subtree has to pass through ForgetSubtree before it is freed.
 */
#include "player/reddot/red_dot_controller.h"

#include <algorithm>

#include "config/config_helper.h"
#include "framework/game_mgr.h"
#include "framework/my_log.h"

namespace Game {
namespace {

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

RedDotController::RedDotController() : m_Root(std::make_unique<TreeNode>("Root")) {}

std::string& RedDotController::CachedSb() {
    static std::string sb;
    return sb;
}

void RedDotController::Init() {
    m_SplitChar = '/';
    // These containers point into the old tree, so they are emptied before m_Root is replaced.
    m_AllNodes.clear();
    m_DirtyNodes.clear();
    m_DirtySet.clear();
    m_TempDirtyNodes.clear();
    m_Root = std::make_unique<TreeNode>("Root");
    std::vector<std::string> paths;
    if (auto* tables = TolvaneConfig::ConfigHelper::tableConfig())
        for (auto& row : tables->RedDot) paths.push_back(row.path);
    AddPaths(paths);
    // Init can run again to rebuild the tree; the flag keeps the update listener from being added
    // twice.
    if (!listening_) {
        AddUpdateEventListener();
        listening_ = true;
    }
}

void RedDotController::AddPaths(const std::vector<std::string>& paths) {
    for (auto& p : paths)
        if (TreeNode* n = Walk(p, true)) m_AllNodes.emplace(std::string(Trim(p)), n);
}

TreeNode* RedDotController::Walk(std::string_view raw, bool create) {
    const std::string_view path = Trim(raw);
    if (path.empty()) {
        Framework::MyLog::LogError("路径不合法，不能为空");
        return nullptr;
    }
    TreeNode* node = m_Root.get();
    int start = 0;
    const int n = static_cast<int>(path.size());
    // i runs one past the end so that the last segment is closed like the others. For "a/b", i = 1
    // closes 0..0, "a", and i = 3 closes 2..2, "b".
    for (int i = 0; i <= n; ++i) {
        if (i < n && path[i] != m_SplitChar) continue;
        if (i == n - 1) {
            Framework::MyLog::LogError("路径不合法，不能以路径分隔符结尾：" + std::string(raw));
            return nullptr;
        }
        // An empty segment: in "a//b" the first separator sets start to 2 and the second one
        // stands at 2.
        if (i == start) {
            Framework::MyLog::LogError("路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：" + std::string(raw));
            return nullptr;
        }
        RangeString key(path, start, i - 1);
        TreeNode* next = create ? node->GetOrAddChild(key) : node->GetChild(key);
        if (!next) {
            Framework::MyLog::LogError("红点路径不存在：" + std::string(raw));
            return nullptr;
        }
        node = next;
        start = i + 1;
    }
    return node;
}

TreeNode* RedDotController::GetTreeNode(std::string_view path) {
    auto it = m_AllNodes.find(std::string(Trim(path)));
    if (it != m_AllNodes.end()) return it->second;
    TreeNode* node = Walk(path, false);
    // Caches a node that AddPaths did not list, such as a prefix of a table path. Failures are not
    // cached, so an unknown path is walked and logged at each lookup.
    if (node) m_AllNodes.emplace(std::string(Trim(path)), node);
    return node;
}

TreeNode* RedDotController::AddListener(std::string_view path, TreeNode::Listener callback, TreeNode::ListenerId* id) {
    if (!callback) return nullptr;
    TreeNode* node = GetTreeNode(path);
    if (!node) return nullptr;
    const auto made = node->AddListener(std::move(callback));
    if (id) *id = made;
    return node;
}

void RedDotController::RemoveListener(std::string_view path, TreeNode::ListenerId id) {
    if (TreeNode* node = GetTreeNode(path)) node->RemoveListener(id);
}

void RedDotController::RemoveAllListener(std::string_view path) {
    if (TreeNode* node = GetTreeNode(path)) node->RemoveAllListener();
}

void RedDotController::ChangeValue(std::string_view path, int newValue) {
    if (TreeNode* node = GetTreeNode(path)) node->ChangeValue(newValue);
}

void RedDotController::AddValue(std::string_view path, bool add, int newValue) {
    TreeNode* node = GetTreeNode(path);
    if (!node) return;
    const int old = node->Value();
    // Taking 5 from 3 gives clamp(-2, 0, 3) = 0. The upper bound keeps a negative newValue from
    // raising the counter here: 3 minus -2 is held at 3.
    const int value = add ? old + newValue : std::clamp(old - newValue, 0, std::max(old, 0));
    node->ChangeValue(value);
}

int RedDotController::GetValue(std::string_view path) {
    TreeNode* node = GetTreeNode(path);
    return node ? node->Value() : 0;
}

bool RedDotController::RemoveTreeNode(std::string_view path) {
    auto it = m_AllNodes.find(std::string(Trim(path)));
    if (it == m_AllNodes.end()) return false;
    TreeNode* node = it->second;
    TreeNode* parent = node->Parent();
    // A copy, since RemoveChild frees the node that owns the name while the key still views it.
    const std::string name = node->Name();
    return parent && parent->RemoveChild(RangeString(name));
}

void RedDotController::RemoveAllTreeNode() {
    m_Root->RemoveAllChild();
    m_AllNodes.clear();
}

void RedDotController::MarkDirtyNode(TreeNode* node) {
    if (!node || node == m_Root.get()) return;  // the root is never summed
    if (m_DirtySet.insert(node).second) m_DirtyNodes.push_back(node);
}

void RedDotController::ForgetSubtree(TreeNode* node) {
    for (auto& [key, child] : node->Children()) ForgetSubtree(child.get());
    // The set and the list hold the same nodes, so one erased from the set is sure to be found in
    // the list.
    if (m_DirtySet.erase(node)) m_DirtyNodes.erase(std::find(m_DirtyNodes.begin(), m_DirtyNodes.end(), node));
    std::erase_if(m_AllNodes, [node](const auto& entry) { return entry.second == node; });
}

void RedDotController::MyUpdate() {
    if (m_DirtyNodes.empty()) return;
    // Parents marked while this level is summed wait for the next frame.
    m_TempDirtyNodes.swap(m_DirtyNodes);
    m_DirtyNodes.clear();
    m_DirtySet.clear();
    // After TaskRune/Task/Daily changes, this update sums Task, which marks TaskRune if its sum
    // changed; the next update sums TaskRune, whose parent is the root and is not marked.
    for (TreeNode* node : m_TempDirtyNodes) node->ChangeValue();
    m_TempDirtyNodes.clear();
}

}  // namespace Game
