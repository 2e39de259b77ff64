/*
 * Runs coroutines step by step from a shared list of task states. LaunchTask moves the coroutine
 * handle into a TaskState, lists it and runs the first step; at each co_await an awaiter stores
 * the next wait in that state. RunTasks then goes through the list once per call, asks Ready
 * whether the wait is over, and lets Resume run the next step. Stopping only marks a state done
 * and frees its frame when it is suspended; the list entry stays until the end of a RunTasks pass.
 */
#include "engine/core/task.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {
namespace detail {

struct TaskState {
    Task::Handle handle;
    Wait wait;
    std::int64_t waitFrame = 0;  // the frame the wait began in: resume only in a later one
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    std::shared_ptr<TaskState> nested;

    ~TaskState() { DropFrame(); }

    // Clearing the handle makes a second call harmless, as happens when the destructor follows a
    // stop. The coroutine must be suspended here, since destroying a frame that is executing is
    // undefined behaviour.
    void DropFrame() {
        if (handle) handle.destroy();
        handle = {};
        wait = {};
    }
};

}  // namespace detail

namespace {
using detail::TaskState;
using detail::WaitKind;

std::vector<std::shared_ptr<TaskState>>& Running() {
    // Never destroyed: a coroutine frame dropped at exit could touch statics already gone.
    static auto& tasks = *new std::vector<std::shared_ptr<TaskState>>;
    return tasks;
}

// Setting done first makes a repeated or re-entrant stop return at once, for example from a
// destructor that runs while the frame is dropped.
void Stop(TaskState& s) {
    if (s.done) return;
    s.done = true;
    if (s.nested) Stop(*s.nested);
    s.nested.reset();
    if (s.running)
        s.stopRequested = true;  // the frame is dropped when the step returns
    else
        s.DropFrame();
}

void Resume(TaskState& s) {
    s.running = true;
    // Clear the old wait before resuming, because the step stores its next one here before control
    // comes back.
    s.wait = {};
    s.handle.resume();
    s.running = false;
    if (s.stopRequested || s.handle.done()) {
        // The exception lives in the promise, inside the frame, so it must be logged before
        // DropFrame.
        if (s.handle.done() && s.handle.promise().error) {
            try {
                std::rethrow_exception(s.handle.promise().error);
            } catch (const std::exception& e) {
                Log::Exception(std::string("Task failed: ") + e.what());
            } catch (...) {
                Log::Exception("Task failed with an unknown exception");
            }
        }
        s.done = true;
        s.nested.reset();
        s.DropFrame();
    }
}

bool Ready(TaskState& s) {
    // With waitFrame 10, even a wait of zero seconds is refused in frame 10 and granted in frame
    // 11 at the earliest.
    if (Time::FrameCount() <= s.waitFrame) return false;
    switch (s.wait.kind) {
        case WaitKind::None:
        case WaitKind::Frame:
            return true;
        case WaitKind::GameTime:
            return Time::GameTime() >= s.wait.until;
        case WaitKind::RealTime:
            return Time::RealTime() >= s.wait.until;
        case WaitKind::Until:
            return s.wait.predicate();
    }
    return true;
}

}  // namespace

void detail::WaitAwaiter::Suspend(TaskState* state, Wait wait) {
    state->wait = std::move(wait);
    state->waitFrame = Time::FrameCount();
}

void detail::NestedAwaiter::SuspendOnNested(TaskState* state, Task& nested) {
    // The nested task belongs to whoever owns the outer one; stopping the outer stops it too.
    state->nested = LaunchTask(std::move(nested));
    std::weak_ptr<TaskState> inner = state->nested;
    // The outer task stands before the nested one in the list, so a nested task that ends during a
    // pass is noticed on the following pass.
    state->wait = {WaitKind::Until, 0, [inner] {
                       auto s = inner.lock();
                       return !s || s->done;
                   }};
    state->waitFrame = Time::FrameCount();
}

detail::WaitAwaiter Task::promise_type::await_transform(WaitSeconds w) {
    // The deadline is fixed at the co_await: at game time 12.0, a wait of 0.5 gives 12.5.
    return {{WaitKind::GameTime, static_cast<double>(Time::GameTime()) + w.seconds, {}}};
}

detail::WaitAwaiter Task::promise_type::await_transform(WaitSecondsRealtime w) {
    return {{WaitKind::RealTime, static_cast<double>(Time::RealTime()) + w.seconds, {}}};
}

bool TaskRef::IsDone() const { return !state_ || state_->done; }

void TaskRef::Stop() {
    if (state_) engine::Stop(*state_);
}

std::shared_ptr<TaskState> LaunchTask(Task&& task) {
    auto state = std::make_shared<TaskState>();
    if (!task.handle_) {
        state->done = true;
        return state;
    }
    state->handle = std::exchange(task.handle_, {});
    // The awaiters find their state through the promise, so this must be set before the first
    // step.
    state->handle.promise().state = state.get();
    Running().push_back(state);
    Resume(*state);
    return state;
}

TaskRef Jobs::Start(Task task) { return TaskRef(LaunchTask(std::move(task))); }

void Jobs::StopAll() {
    // Iterate over a copy, since destructors in a dropped frame may start tasks and grow the list.
    auto tasks = Running();
    for (auto& s : tasks) Stop(*s);
}

void RunTasks() {
    auto& tasks = Running();
    // Tasks started during this pass wait from this frame, so they are not resumed before the next.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        auto s = tasks[i];  // keep alive: a step may stop or start other tasks
        if (s->done || s->running) continue;
        bool ready = false;
        try {
            ready = Ready(*s);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Task wait failed: ") + e.what());
            Stop(*s);
            continue;
        }
        if (ready) Resume(*s);
    }
    std::erase_if(tasks, [](const std::shared_ptr<TaskState>& s) { return s->done; });
}

int RunningTaskCount() {
    return static_cast<int>(std::count_if(Running().begin(), Running().end(), [](const auto& s) { return !s->done; }));
}

void ResetTasks() {
    // Empty the shared list first, so that a task started while these are being stopped lands in
    // the new list.
    auto tasks = std::move(Running());
    Running().clear();
    for (auto& s : tasks) Stop(*s);
}

}  // namespace engine
