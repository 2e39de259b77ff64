#pragma once
// Frame-stepped tasks: C++20 coroutines that the frame loop resumes once their wait is over.
//
//   engine::Task Blink(Node* lamp) {
//       for (;;) {
//           lamp->SetActive(!lamp->ActiveSelf());
//           co_await engine::WaitSeconds(0.5f);
//       }
//   }
//   component->StartTask(Blink(lamp));     // ends when component's node is deactivated or destroyed
//   engine::Jobs::Start(LoadEverything()); // a task of a plain object
//
// The rules, fixed once for the whole game:
//  - the first step runs synchronously inside the start call, up to the first co_await;
//  - every wait resumes no earlier than the next frame, even WaitSeconds(0), a co_await on a task
//    that has already ended and on an operation that is already done;
//  - a task started on a component ends when the component's node is deactivated (in the
//    hierarchy) or destroyed, or when the component is destroyed; its coroutine frame is dropped
//    at its current wait;
//  - waiting tasks are resumed in the order they were started, in the frame loop's task phase;
//  - an exception escaping a task ends that task and is logged; the game goes on.
//
// What a task can co_await:
//   NextFrame{}                  the next frame
//   WaitSeconds{t}               t seconds of game time (stands still while paused, scaled)
//   WaitSecondsRealtime{t}       t seconds of real time
//   WaitUntil{pred}              until pred() is true (checked once a frame)
//   another Task                 started at once as a nested task of the same owner; resumes
//                                when it has ended
//   a TaskRef                    a running task, until it has ended
//   any async operation          an object (or std::shared_ptr to one) with bool IsDone() const:
//                                HTTP requests, downloads, scene and asset loads, modal boxes
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class Task;

namespace detail {
struct TaskState;
}

template <class T>
concept AsyncOperation = requires(const T& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
};

// The handle of a started task.
class TaskRef {
public:
    TaskRef() = default;
    explicit TaskRef(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}

    // True once the task has ended (finished, stopped or failed); true for an empty handle.
    bool IsDone() const;
    // Ends the task at its current wait (a running task ends at its next wait).
    void Stop();
    explicit operator bool() const { return state_ != nullptr; }

private:
    std::shared_ptr<detail::TaskState> state_;
};

struct NextFrame {};
struct WaitSeconds {
    float seconds = 0;
};
struct WaitSecondsRealtime {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> predicate;
};

namespace detail {

enum class WaitKind { None, Frame, GameTime, RealTime, Until };

struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
};

// Suspends the task with `wait`; the scheduler resumes it on a later frame once the wait is over.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) {
        Suspend(h.promise().state, std::move(wait));
    }
    void await_resume() const noexcept {}
    static void Suspend(TaskState* state, Wait wait);
};

// Starts the nested task at once, then waits for it.
struct NestedAwaiter {
    Task* nested;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) {
        SuspendOnNested(h.promise().state, *nested);
    }
    void await_resume() const noexcept {}
    static void SuspendOnNested(TaskState* state, Task& nested);
};

}  // namespace detail

class Task {
public:
    struct promise_type {
        detail::TaskState* state = nullptr;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        detail::WaitAwaiter await_transform(NextFrame) { return {{detail::WaitKind::Frame, 0, {}}}; }
        detail::WaitAwaiter await_transform(WaitSeconds w);
        detail::WaitAwaiter await_transform(WaitSecondsRealtime w);
        detail::WaitAwaiter await_transform(WaitUntil w) {
            return {{detail::WaitKind::Until, 0, std::move(w.predicate)}};
        }
        detail::NestedAwaiter await_transform(Task&& nested) { return {&nested}; }
        template <AsyncOperation Op>
        detail::WaitAwaiter await_transform(std::shared_ptr<Op> op) {
            return {{detail::WaitKind::Until, 0, [op = std::move(op)] { return !op || op->IsDone(); }}};
        }
        template <AsyncOperation Op>
        requires(!std::is_same_v<std::remove_cvref_t<Op>, Task>) detail::WaitAwaiter await_transform(const Op& op) {
            // The operation outlives the wait: an lvalue of the caller, or a temporary of the
            // co_await expression, which lives until the task resumes.
            return {{detail::WaitKind::Until, 0, [p = &op]() { return p->IsDone(); }}};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Task() {
        if (handle_) handle_.destroy();
    }
    // True for a task that has not been started yet.
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Task(Handle h) : handle_(h) {}
    friend struct detail::TaskState;
    friend std::shared_ptr<detail::TaskState> LaunchTask(Task&& task);
    Handle handle_;
};

// Starts `task` and runs its first step now (owners keep the state to stop it).
std::shared_ptr<detail::TaskState> LaunchTask(Task&& task);

// The job runner: tasks of plain objects, which end only by themselves or by Stop().
class Jobs {
public:
    static TaskRef Start(Task task);
    static void StopAll();
};

// Called by the frame loop: resumes every task whose wait is over.
void RunTasks();
// Number of tasks not yet ended (for tests and diagnostics).
int RunningTaskCount();
// Drops every task without resuming it.
void ResetTasks();

}  // namespace engine
