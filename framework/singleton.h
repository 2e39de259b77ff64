#pragma once
// Lazily created singletons of plain classes. The first access creates the object, so the order of
// first accesses is the order of construction (start-up relies on it for the controllers).
// Creation takes a per-type lock and checks again inside it, so two threads never build two.
// The instance is dropped by engine::Resets::ResetAll() (tests start from fresh state).
#include <atomic>
#include <mutex>

#include "engine/core/reset.h"

namespace Framework {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (T* p = _instance.load(std::memory_order_acquire)) return *p;
        std::lock_guard<std::recursive_mutex> lock(syslock);
        if (T* p = _instance.load(std::memory_order_relaxed)) return *p;
        T* created = new T();  // a throwing constructor propagates; the lock is released
        _instance.store(created, std::memory_order_release);
        engine::Resets::Register(&_instance, [] { delete _instance.exchange(nullptr); });
        return *created;
    }
    static bool HasInstance() { return _instance.load(std::memory_order_acquire) != nullptr; }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::recursive_mutex syslock;
};

}  // namespace Framework
