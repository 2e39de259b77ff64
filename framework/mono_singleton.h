#pragma once
// Singletons that are engine components: one node per type, found or created on demand, surviving
// scene changes. After the application's quit notification (or once the registered instance is
// destroyed) Instance() answers nullptr for the rest of the run.
//
//   class AudioManager : public Framework::MonoSingleton<AudioManager> { ... };
//   if (auto* audio = AudioManager::Instance()) audio->PlayShortSound("ui_btn");
//
// A subclass that overrides Awake, OnDestroy or OnApplicationQuit calls the base version first.
#include "engine/core/node.h"
#include "engine/core/reset.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"

namespace Framework {

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        if (_applicationIsQuitting) return nullptr;
        if (!_instance) {
            if (T* found = engine::SceneManager::FindComponent<T>()) {
                Register(found);
            } else {
                engine::Node* node = engine::Node::Create(engine::ShortTypeName(typeid(T)));
                node->AddComponent<T>();  // wakes and registers
                engine::SceneManager::MarkSurvivesSceneChanges(node);
            }
        }
        return _instance;
    }

    // The instance if there is one, without creating it.
    static T* Existing() { return _applicationIsQuitting ? nullptr : _instance; }

    void Awake() override {
        if (_instance && _instance != this) {
            engine::Node::Destroy(node());  // a second object of this type: the first one stays
            return;
        }
        Register(static_cast<T*>(this));
    }

    void OnDestroy() override {
        if (_instance == this) Quitting();
    }

    void OnApplicationQuit() override { Quitting(); }

protected:
    static inline T* _instance = nullptr;
    static inline bool _applicationIsQuitting = false;

private:
    static void Register(T* instance) {
        _instance = instance;
        TrackForReset();
    }
    static void Quitting() {
        _instance = nullptr;
        _applicationIsQuitting = true;
        TrackForReset();
    }
    static void TrackForReset() {
        engine::Resets::Register(&_instance, [] {
            _instance = nullptr;
            _applicationIsQuitting = false;
        });
    }
};

}  // namespace Framework
