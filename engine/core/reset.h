#pragma once
// Process-wide state that must start fresh between tests (and between runs of an embedded host).
// Every singleton of the engine and the game registers how to drop its state the moment it creates
// that state; ResetAll() tears everything down in a fixed order:
//   1. the node tree: every scene's objects are destroyed (their destroy hooks run while the
//      singletons they may talk to still exist);
//   2. the registered resets, newest first (like destructors);
//   3. the engine's own services: tasks, frame loop hooks, clock, preferences, class factory,
//      random generator.
// After ResetAll() the process looks freshly started, except for paths and the log stream.
#include <functional>

namespace engine {

class Resets {
public:
    // Registers `reset` under `key` (usually the address of the static it clears). A key registered
    // again keeps its first place. Entries are dropped once run: state re-registers when recreated.
    static void Register(const void* key, std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
