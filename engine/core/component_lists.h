#pragma once
// Engine internal: the lists of live components that the frame loop walks.
#include <cstddef>

namespace engine {

class Component;

struct ComponentLists {
    static constexpr int kFixed = 0, kUpdate = 1, kLate = 2;

    static void Enable(Component& c);   // OnEnable, joins the lists, queues Start
    static void Disable(Component& c);  // leaves the lists, OnDisable
    static void Unlist(Component& c);
    static void RunStarts();
    static void RunPass(int which);
    static std::size_t Count(int which);
    static void Reset();
    // Runs one hook; an exception is logged and swallowed.
    static void Guard(const char* hook, Component& c, void (*call)(Component&));
};

}  // namespace engine
