#pragma once
// Scenes hold the top nodes of the tree. One scene is active at a time; a separate scene keeps the
// objects that survive scene changes. A scene is loaded by name from a registered builder, which
// fills the fresh scene with its nodes when it activates.
//
//   SceneManager::Register("Game", [](Scene& scene) { ... Node::Create(...) ... });
//   auto load = SceneManager::LoadSceneAsync("Game");
//   load->allowSceneActivation = false;     // held: progress stops at 0.9
//   ...  load->allowSceneActivation = true; // activates on a later frame; then IsDone()
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    Node* Root(int index) const { return roots_.at(static_cast<std::size_t>(index)).get(); }
    Node* FindRoot(std::string_view name) const;

private:
    friend class Node;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

// An asynchronous scene load; co_await-able by tasks.
class SceneLoad {
public:
    std::string sceneName;
    // While false the load stops at progress 0.9 and the scene does not activate.
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // The scene name was not registered (the load is done at once, nothing changes).
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);

    static Scene& Active();
    // The scene of objects that survive scene changes.
    static Scene& Persistent();
    // Moves the top node of `node`'s tree into the persistent scene.
    static void MarkSurvivesSceneChanges(Node* node);

    // Calls `visit` on every node of every scene, depth first (active scene first).
    static void ForEachNode(const std::function<void(Node&)>& visit);
    // The first component of type T on a node active in the hierarchy, in any scene.
    template <class T>
    static T* FindComponent() {
        T* found = nullptr;
        ForEachNode([&](Node& n) {
            if (!found && n.ActiveInHierarchy()) found = n.GetComponent<T>();
        });
        return found;
    }

    // Called by the frame loop once a frame: advances loads, activates released ones.
    static void Tick();
    // Destroys every scene's nodes, forgets loads and builders.
    static void Reset();
};

}  // namespace engine
