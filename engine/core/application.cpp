/*
 * Keeps the pause and quit flags and sends each notification through Deliver, which first collects
 * the enabled components of active nodes and then calls them one by one. On quitting, the
 * preferences are saved after the callbacks, so values set there are written too.
 */
#include "engine/core/application.h"

#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component_lists.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

struct AppState {
    bool paused = false, quitRequested = false, quit = false;
};

AppState& A() {
    static AppState state;
    return state;
}

template <class F>
void Deliver(const char* hook, F call) {
    std::vector<Handle<Component>> targets;
    SceneManager::ForEachNode([&](Node& n) {
        if (!n.ActiveInHierarchy()) return;
        for (auto& c : n.components())
            if (c->IsActiveAndEnabled()) targets.emplace_back(c.get());
    });
    // Handles, not pointers, are kept because a callback may destroy a later target. One that was
    // merely disabled meanwhile is still called.
    for (auto& h : targets)
        if (Component* c = h.Get()) ComponentLists::Guard(hook, *c, call);
}

// It is a global because Guard takes a plain function pointer, so the lambdas cannot capture it.
bool g_flag = false;  // the argument of the notification being delivered

}  // namespace

void Application::Pause(bool paused) {
    A().paused = paused;
    Time::SetPaused(paused);
    g_flag = paused;
    Deliver("OnApplicationPause", [](Component& c) { c.OnApplicationPause(g_flag); });
}

bool Application::IsPaused() { return A().paused; }

void Application::Focus(bool hasFocus) {
    g_flag = hasFocus;
    Deliver("OnApplicationFocus", [](Component& c) { c.OnApplicationFocus(g_flag); });
}

void Application::Quit() { A().quitRequested = true; }
bool Application::IsQuitRequested() { return A().quitRequested; }

void Application::NotifyQuit() {
    if (A().quit) return;
    // Set before delivery, so a callback that calls NotifyQuit again returns at once.
    A().quit = true;
    A().quitRequested = true;
    Deliver("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    Prefs::Save();
}

bool Application::HasQuit() { return A().quit; }

void Application::Reset() { A() = AppState{}; }

}  // namespace engine
