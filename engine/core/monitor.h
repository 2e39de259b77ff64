#pragma once
// A monitor: one lock with its condition, for a thread that sleeps until another hands it work.
//     auto lock = monitor.Enter();          // held until `lock` goes out of scope
//     monitor.Wait(lock, [&] { return ready; });
//     ...                                   // and on the other side, after changing `ready`:
//     monitor.Pulse();
#include <condition_variable>
#include <mutex>

namespace engine {

class Monitor {
public:
    using Lock = std::unique_lock<std::mutex>;

    [[nodiscard]] Lock Enter() { return Lock(mutex_); }
    // Releases the lock while asleep; wakes on a pulse once `ready()` holds.
    template <class Ready>
    void Wait(Lock& lock, Ready ready) {
        condition_.wait(lock, ready);
    }
    void Wait(Lock& lock) { condition_.wait(lock); }
    // Wakes one waiting thread / every waiting thread.
    void Pulse() { condition_.notify_one(); }
    void PulseAll() { condition_.notify_all(); }

private:
    std::mutex mutex_;
    std::condition_variable condition_;
};

}  // namespace engine
