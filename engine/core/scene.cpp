#include "engine/core/scene.h"

#include <map>

#include "engine/core/log.h"

namespace engine {
namespace {

struct SceneState {
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<std::shared_ptr<SceneLoad>> loads;
};

SceneState& Scenes() {
    // Never destroyed: tearing the tree down during static destruction would run hooks against
    // singletons already gone. Resets::ResetAll() is the orderly way to drop it.
    static SceneState& state = *new SceneState;
    return state;
}

void Visit(Node& n, const std::function<void(Node&)>& visit) {
    visit(n);
    for (int i = 0; i < n.ChildCount(); ++i) Visit(*n.Child(i), visit);
}

}  // namespace

Scene::~Scene() {
    while (!roots_.empty()) Node::DestroyImmediate(roots_.back().get());
}

Node* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

void SceneManager::Register(const std::string& name, Builder builder) { Scenes().builders[name] = std::move(builder); }

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    if (!Scenes().builders.count(name)) {
        Log::Error("Scene \"" + name + "\" cannot be loaded: no such scene");
        load->failed_ = true;
        load->done_ = true;
        return load;
    }
    Scenes().loads.push_back(load);
    return load;
}

Scene& SceneManager::Active() {
    if (!Scenes().active) Scenes().active = std::make_unique<Scene>("");
    return *Scenes().active;
}

Scene& SceneManager::Persistent() {
    if (!Scenes().persistent) Scenes().persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return *Scenes().persistent;
}

void SceneManager::MarkSurvivesSceneChanges(Node* node) {
    if (!node || node->IsDestroyed()) return;
    Node* root = node;
    while (root->parent()) root = root->parent();
    Scene& keep = Persistent();
    if (root->scene_ == &keep) return;
    auto owned = root->Detach();
    root->Place(std::move(owned), nullptr, &keep, -1);
}

void SceneManager::ForEachNode(const std::function<void(Node&)>& visit) {
    for (Scene* scene : {Scenes().active.get(), Scenes().persistent.get()}) {
        if (!scene) continue;
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) Visit(*scene->roots_[i], visit);
    }
}

void SceneManager::Tick() {
    // Loads go one at a time, in the order asked: a held load holds back the ones after it.
    auto& loads = Scenes().loads;
    if (loads.empty()) return;
    auto load = loads.front();
    if (load->progress_ < 0.9f) {
        load->progress_ = 0.9f;
        return;
    }
    if (!load->allowSceneActivation) return;
    loads.erase(loads.begin());

    // The new scene becomes active first, so that nodes made by destroy hooks of the old one
    // land in it; then the old scene goes, then the builder fills the new one.
    auto old = std::move(Scenes().active);
    Scenes().active = std::make_unique<Scene>(load->sceneName);
    old.reset();
    auto builder = Scenes().builders[load->sceneName];
    try {
        builder(*Scenes().active);
    } catch (const std::exception& e) {
        Log::Exception("Scene \"" + load->sceneName + "\" failed to build: " + e.what());
    }
    load->progress_ = 1;
    load->done_ = true;
}

void SceneManager::Reset() {
    Scenes().loads.clear();
    Scenes().active.reset();
    Scenes().persistent.reset();
    Scenes().builders.clear();
}

}  // namespace engine
