/*
 * Drives the game frame by frame: Step walks hook phases, component passes, tasks and destroys in
 * one fixed order, and other code joins in by adding hooks to a phase. Hooks and the fixed-step
 * accumulator sit in a single LoopState, used without a lock. The clock has to advance first,
 * because the number of fixed steps comes from its delta.
 */
#include "engine/core/frame_loop.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/component_lists.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"

namespace engine {
namespace {

struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> run;
};

struct LoopState {
    std::vector<Hook> hooks;
    int nextId = 1;
    double fixedStep = FrameLoop::kDefaultFixedStep;
    double fixedAccumulator = 0;
};

LoopState& F() {
    static LoopState& state = *new LoopState;  // never destroyed, like the tree it drives
    return state;
}

// A hook removed by an earlier one in the same pass still runs this time; one added waits for the
// phase's next pass.
void RunHooks(FramePhase phase) {
    // A copy: a hook may add or remove hooks.
    std::vector<Hook> hooks;
    for (auto& h : F().hooks)
        if (h.phase == phase) hooks.push_back(h);
    for (auto& h : hooks) {
        try {
            h.run();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Frame hook failed: ") + e.what());
        } catch (...) {
            Log::Exception("Frame hook failed with an unknown exception");
        }
    }
}

}  // namespace

int FrameLoop::AddHook(FramePhase phase, std::function<void()> hook) {
    const int id = F().nextId++;
    F().hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void FrameLoop::RemoveHook(int id) {
    std::erase_if(F().hooks, [id](const Hook& h) { return h.id == id; });
}

void FrameLoop::Step() {
    Time::BeginFrame();

    Log::PumpMainThread();
    RunHooks(FramePhase::Services);
    SceneManager::Tick();

    RunHooks(FramePhase::Input);

    ComponentLists::RunStarts();

    auto& st = F();
    // Leftover time carries over: at a step of 0.02, a frame of 0.05 runs two steps and keeps
    // 0.01. A frame of 0.5 runs five and still owes 0.4, which is at least one step, so the
    // accumulator goes to 0.
    st.fixedAccumulator += Time::DeltaTime();
    for (int i = 0; i < 5 && st.fixedAccumulator >= st.fixedStep; ++i) {
        st.fixedAccumulator -= st.fixedStep;
        ComponentLists::RunPass(ComponentLists::kFixed);
    }
    if (st.fixedAccumulator >= st.fixedStep) st.fixedAccumulator = 0;  // too far behind: drop the rest

    ComponentLists::RunPass(ComponentLists::kUpdate);
    RunTasks();
    RunHooks(FramePhase::Animation);
    ComponentLists::RunPass(ComponentLists::kLate);
    RunDeferredDestroys();
    RunHooks(FramePhase::Render);
}

void FrameLoop::StepFrames(long maxFrames) {
    for (long i = 0; i < maxFrames && !Application::IsQuitRequested(); ++i) Step();
}

void FrameLoop::SetFixedStep(double seconds) { F().fixedStep = seconds > 0 ? seconds : kDefaultFixedStep; }
double FrameLoop::FixedStep() { return F().fixedStep; }

// Assigns into the same object, so the reference Step holds stays valid. The fixed step returns to
// its default and hook ids count from 1 again.
void FrameLoop::Reset() { F() = LoopState{}; }

}  // namespace engine
