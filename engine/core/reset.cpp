/*
 * Keeps a process-wide list of keyed reset callbacks and runs it between two teardowns of the node
 * tree, then resets the engine's own services. The callbacks run in rounds, because one may
 * recreate state that registers again.
 */
#include "engine/core/reset.h"

#include <mutex>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/class_factory.h"
#include "engine/core/clock.h"
#include "engine/core/component_lists.h"
#include "engine/core/frame_loop.h"
#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"

namespace engine {
namespace {

struct Entry {
    const void* key;
    std::function<void()> reset;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::mutex& EntriesLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

void Resets::Register(const void* key, std::function<void()> reset) {
    std::lock_guard<std::mutex> guard(EntriesLock());
    for (auto& e : Entries())
        if (e.key == key) return;
    Entries().push_back({key, std::move(reset)});
}

void Resets::ResetAll() {
    SceneManager::Reset();
    RunDeferredDestroys();
    // Resets may create state that registers again: run until none is left.
    for (int round = 0; round < 4 && !Entries().empty(); ++round) {
        std::vector<Entry> entries;
        {
            std::lock_guard<std::mutex> guard(EntriesLock());
            // Taken out under the lock but run after its release, since a callback that calls
            // Register would otherwise block on the same mutex.
            entries = std::move(Entries());
            Entries().clear();
        }
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->reset();
    }
    // Entries left after four rounds are dropped without running.
    Entries().clear();
    // Callbacks may have created scenes or nodes again, so the tree is cleared a second time.
    SceneManager::Reset();
    RunDeferredDestroys();
    ResetTasks();
    ComponentLists::Reset();
    FrameLoop::Reset();
    Application::Reset();
    Time::Reset();
    Prefs::Reset();
    ClassFactory::Reset();
    // The same seed Random::Generator() starts with, so draws replay as in a fresh process.
    Random::Seed(0x5EED);
}

}  // namespace engine
