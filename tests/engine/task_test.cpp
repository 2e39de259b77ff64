/*
 * Checks when coroutine tasks run, wait and end. Jobs::Start or a component's StartTask runs a
 * task up to its first wait inside the call, and the frame loop resumes it from there. Each wait
 * costs at least one frame, even if its condition is already met. The coroutines report through
 * references to the test's local variables, so those must outlive the task.
 */
#include "engine/core/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

class TaskTest : public test_support::HeadlessTest {};

// Notes the frame number before, between and after two waits of zero length, so a wait that
// resumed within the same frame would show up as a repeated number.
Task ZeroSeconds(std::vector<std::int64_t>& frames) {
    frames.push_back(Time::FrameCount());
    co_await WaitSeconds{0};
    frames.push_back(Time::FrameCount());
    co_await WaitSecondsRealtime{0};
    frames.push_back(Time::FrameCount());
}

TEST_F(TaskTest, FirstStepIsSynchronousAndEveryWaitTakesAFrame) {
    // Moves off frame 0, so the first number recorded is the frame in which Start was called.
    StepFrames(1);
    std::vector<std::int64_t> frames;
    TaskRef t = Jobs::Start(ZeroSeconds(frames));
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));  // ran inside Start
    EXPECT_FALSE(t.IsDone());
    // Two waits need two frames, which ends the task in frame 3; the third step checks that
    // nothing more is recorded.
    StepFrames(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(t.IsDone());
}

Task Quick(int& steps) {
    ++steps;
    co_return;
}

// Awaits a task in two ways, directly and through a reference to one already started. Both inner
// tasks finish in their first step.
Task Outer(std::vector<std::int64_t>& frames, int& innerSteps) {
    co_await Quick(innerSteps);  // ends at once, yet the outer task resumes only next frame
    frames.push_back(Time::FrameCount());
    TaskRef ended = Jobs::Start(Quick(innerSteps));
    co_await ended;  // already ended: still a frame
    frames.push_back(Time::FrameCount());
}

TEST_F(TaskTest, AwaitingAnEndedTaskStillTakesAFrame) {
    std::vector<std::int64_t> frames;
    int inner = 0;
    Jobs::Start(Outer(frames, inner));
    // The inner task ran within Start, but the outer one has not gone past its await, so no frame
    // is recorded yet.
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(frames.empty());
    StepFrames(2);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(inner, 2);
}

Task Seconds(float t, bool realtime, std::int64_t& endFrame) {
    if (realtime)
        co_await WaitSecondsRealtime{t};
    else
        co_await WaitSeconds{t};
    endFrame = Time::FrameCount();
}

TEST_F(TaskTest, GameTimeWaitsStandStillWhilePausedRealTimeOnesDoNot) {
    std::int64_t game = -1, real = -1;
    Jobs::Start(Seconds(1, false, game));
    Jobs::Start(Seconds(1, true, real));
    Time::SetPaused(true);
    StepFrames(30);
    EXPECT_EQ(game, -1);
    EXPECT_EQ(real, 30);
    Time::SetPaused(false);
    StepFrames(30);
    // The 30 paused frames do not count for the game-time wait. It needs 30 more after the pause,
    // which makes frame 60.
    EXPECT_EQ(game, 60);
}

// Has nothing but IsDone, which is all that an awaited object needs. It is awaited both through a
// shared pointer and by reference.
struct Operation {
    bool done = false;
    bool IsDone() const { return done; }
};

Task AwaitOperations(std::shared_ptr<Operation> shared, Operation& plain, int& stage) {
    co_await shared;
    stage = 1;
    co_await plain;
    stage = 2;
    co_await WaitUntil{[&] { return stage == 3; }};
    stage = 4;
}

TEST_F(TaskTest, AwaitsAnythingThatReportsIsDone) {
    auto shared = std::make_shared<Operation>();
    Operation plain;
    int stage = 0;
    Jobs::Start(AwaitOperations(shared, plain, stage));
    StepFrames(2);
    EXPECT_EQ(stage, 0);
    shared->done = true;
    plain.done = true;
    // Both operations are done by now, yet each await takes its own frame: stage 1 now and stage 2
    // with the next step.
    StepFrames(1);
    EXPECT_EQ(stage, 1);
    StepFrames(1);
    EXPECT_EQ(stage, 2);
    stage = 3;
    StepFrames(1);
    EXPECT_EQ(stage, 4);
}

// Its destructor runs when the coroutine's locals are released, which shows that a stopped task is
// really torn down and not just left unresumed.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

Task Forever(int& steps, bool& frameDropped) {
    Guard g{&frameDropped};
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

TEST_F(TaskTest, OwnerDeactivationOrDestructionEndsItsTasks) {
    struct Host : Component {};
    for (bool destroy : {false, true}) {
        Node* n = Node::Create("Owner");
        auto* host = n->AddComponent<Host>();
        int steps = 0;
        bool dropped = false;
        TaskRef t = host->StartTask(Forever(steps, dropped));
        StepFrames(2);
        // One step inside Start and one for each of the two frames.
        EXPECT_EQ(steps, 3);
        if (destroy)
            Node::DestroyImmediate(n);
        else
            n->SetActive(false);
        // No frame is stepped in between: the task ends within the call that switches off or
        // destroys its owner.
        EXPECT_TRUE(t.IsDone());
        EXPECT_TRUE(dropped);
        StepFrames(2);
        EXPECT_EQ(steps, 3);
        if (!destroy) {
            // Reactivating does not bring it back; starting on an inactive node is refused.
            TaskRef refused = host->StartTask(Forever(steps, dropped));
            EXPECT_TRUE(refused.IsDone());
            EXPECT_TRUE(Logged(LogType::Error, "inactive"));
            n->SetActive(true);
            StepFrames(1);
            // The count stays at 3, so the refused task did not even run its first step, and the
            // old one was not revived.
            EXPECT_EQ(steps, 3);
        }
    }
}

Task Nesting(int& innerSteps, bool& innerDropped) { co_await Forever(innerSteps, innerDropped); }

TEST_F(TaskTest, StoppingATaskStopsTheTaskItAwaits) {
    int steps = 0;
    bool dropped = false;
    TaskRef outer = Jobs::Start(Nesting(steps, dropped));
    StepFrames(1);
    outer.Stop();
    EXPECT_TRUE(dropped);
    StepFrames(1);
    // One step in Start and one in the frame; the frame after Stop adds none. The count of running
    // tasks below also shows that neither the outer nor the inner task is left.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(RunningTaskCount(), 0);
}

// Throws after its first wait, so the exception leaves the coroutine inside the frame loop and not
// inside Start.
Task Fails(int& steps) {
    ++steps;
    co_await NextFrame{};
    throw std::runtime_error("task broke");
}

TEST_F(TaskTest, AnExceptionEndsOnlyThatTask) {
    int steps = 0, other = 0;
    bool dropped = false;
    TaskRef bad = Jobs::Start(Fails(steps));
    TaskRef good = Jobs::Start(Forever(other, dropped));
    StepFrames(2);
    EXPECT_TRUE(bad.IsDone());
    EXPECT_TRUE(Logged(LogType::Exception, "task broke"));
    EXPECT_EQ(other, 3);
    EXPECT_FALSE(good.IsDone());
    // This task would run on otherwise, holding references to the local variables of this test;
    // its guard writes to one of them on release.
    good.Stop();
}

}  // namespace
}  // namespace engine
