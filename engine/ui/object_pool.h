#pragma once
// Pools of repeated visual objects (reward icons, toasts, list cells): copies of one template
// node, reused instead of created and destroyed. A despawned copy is deactivated and parked under
// the pool's holder; Spawn hands it out again, or makes a new copy when none is parked.
// Named pools are found by name (Pools::Get).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Node;

class NodePool {
public:
    // `holder` parks despawned copies (the template's parent when null).
    NodePool(Node* prefab, Node* holder = nullptr);

    // An active copy under `parent`, last among its children.
    Node* Spawn(Node* parent);
    // Returns a copy made by this pool; anything else is ignored.
    void Despawn(Node* node);
    void DespawnAll();

    int SpawnedCount() const;
    int ParkedCount() const;
    Node* Prefab() const { return prefab_.Get(); }

private:
    Handle<Node> prefab_;
    Handle<Node> holder_;
    std::vector<Handle<Node>> spawned_;
    std::vector<Handle<Node>> parked_;
};

class Pools {
public:
    static NodePool& Create(const std::string& name, Node* prefab, Node* holder = nullptr);
    static NodePool* Get(const std::string& name);
    static void Remove(const std::string& name);
};

}  // namespace engine
