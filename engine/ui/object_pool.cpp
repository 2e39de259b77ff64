/*
 * Hands out copies of a template node and takes them back, so that repeated visuals are reused
 * rather than rebuilt. Each pool holds two lists: a copy moves from the spawned to the parked one
 * in Despawn and back in Spawn. Both lists hold handles, since a node may be destroyed while the
 * pool still lists it. The named pools live in one static map, which a registered reset empties.
 */
#include "engine/ui/object_pool.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/reset.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<NodePool>>& Named() {
    static std::map<std::string, std::unique_ptr<NodePool>> pools;
    Resets::Register(&pools, [] { pools.clear(); });
    return pools;
}

template <class V>
void DropDead(V& list) {
    std::erase_if(list, [](const Handle<Node>& h) { return !h.Get() || h->IsDestroyPending(); });
}

}  // namespace

NodePool::NodePool(Node* prefab, Node* holder)
    : prefab_(prefab), holder_(holder ? holder : (prefab ? prefab->parent() : nullptr)) {}

Node* NodePool::Spawn(Node* parent) {
    DropDead(parked_);
    Node* node = nullptr;
    // Only the parent and the active flag are set on a reused copy, so the caller must refill
    // whatever its last user changed.
    if (!parked_.empty()) {
        node = parked_.back().Get();
        parked_.pop_back();
        node->SetParent(parent);
        node->SetActive(true);
    } else if (Node* prefab = prefab_.Get()) {
        node = Node::Instantiate(*prefab, parent);
        node->SetActive(true);
    } else {
        return nullptr;
    }
    spawned_.emplace_back(node);
    return node;
}

void NodePool::Despawn(Node* node) {
    auto it = std::find(spawned_.begin(), spawned_.end(), Handle<Node>(node));
    // A second Despawn of the same node ends here, which keeps it from being parked twice and
    // handed to two users.
    if (!node || it == spawned_.end()) return;
    spawned_.erase(it);
    node->SetActive(false);
    if (Node* holder = holder_.Get()) node->SetParent(holder);
    parked_.emplace_back(node);
}

void NodePool::DespawnAll() {
    // Walks a copy, because Despawn erases from spawned_ during the loop.
    auto all = spawned_;
    for (auto& h : all)
        if (Node* n = h.Get()) Despawn(n);
    DropDead(spawned_);
}

int NodePool::SpawnedCount() const {
    return static_cast<int>(std::count_if(spawned_.begin(), spawned_.end(), [](auto& h) { return h.Get(); }));
}

int NodePool::ParkedCount() const {
    return static_cast<int>(std::count_if(parked_.begin(), parked_.end(), [](auto& h) { return h.Get(); }));
}

NodePool& Pools::Create(const std::string& name, Node* prefab, Node* holder) {
    auto& slot = Named()[name];
    // Creating under a name already in use destroys the old pool, so references and pointers to it
    // stop being valid.
    slot = std::make_unique<NodePool>(prefab, holder);
    return *slot;
}

NodePool* Pools::Get(const std::string& name) {
    auto& pools = Named();
    auto it = pools.find(name);
    return it == pools.end() ? nullptr : it->second.get();
}

void Pools::Remove(const std::string& name) { Named().erase(name); }

}  // namespace engine
