/*
 * Checks when the engine calls a component's hooks: on adding, showing, hiding and destroying it,
 * in each phase of a frame, and on application events. Small probe components append a line to the
 * shared g_trace from their hooks, and most tests compare that trace with the exact expected
 * order. Tests clear the trace after their setup when the hooks fired by adding components would
 * get in the way. Frames pass only through StepFrames, so whatever is traced before such a call
 * ran directly inside the call that caused it. A last test, without the fixture, checks what a
 * cloned button keeps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/frame_loop.h"
#include "engine/core/node.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

// Global because the probes are created and owned by their nodes, and the trace must outlive those
// that get destroyed during a test.
std::vector<std::string> g_trace;

// Records every hook it gets as "<name>.<hook>".
struct Probe : Component {
    std::string id;
    // The name arrives through AddComponent's arguments and must be set here, since Awake already
    // logs with it before AddComponent returns.
    explicit Probe(std::string name) : id(std::move(name)) {}
    void Log(const char* hook) { g_trace.push_back(id + "." + hook); }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }
};

// Clears the trace before each test, as it is global and would otherwise still hold the lines of
// the test before.
class ComponentTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        g_trace.clear();
    }
};

// Awake and OnEnable run inside AddComponent, while Start waits for the first frame. Hiding and
// showing again repeats only the OnDisable and OnEnable pair: Awake and Start appear once in the
// whole trace.
TEST_F(ComponentTest, HooksRunInLifecycleOrder) {
    Node* n = Node::Create("N");
    auto* p = n->AddComponent<Probe>("p");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    StepFrames(1);
    n->SetActive(false);
    n->SetActive(true);
    p->SetEnabled(false);
    StepFrames(1);  // disabled: no per-frame calls
    p->SetEnabled(true);
    // Destroy is deferred to the end of the next frame, which is why the trace shows one more
    // Update and LateUpdate before OnDisable and OnDestroy.
    Node::Destroy(n);
    StepFrames(1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                                                 "p.OnDisable", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Update",
                                                 "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

// A component added to an inactive node gets no hook at all, not even Awake, until the node is
// first shown. The hooks then come in the usual order.
TEST_F(ComponentTest, ComponentOnInactiveNodeSleepsUntilShown) {
    Node* n = Node::Create("N");
    n->SetActive(false);
    n->AddComponent<Probe>("p");
    StepFrames(1);
    EXPECT_TRUE(g_trace.empty());
    n->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    g_trace.clear();
    Node* never = Node::Create("Never");
    never->SetActive(false);
    never->AddComponent<Probe>("q");
    Node::DestroyImmediate(never);
    EXPECT_TRUE(g_trace.empty());  // never awake: no destroy hook either
}

// Enables another component during the per-frame pass; that one runs in the same pass.
struct Spawner : Component {
    Node* target = nullptr;
    void Update() override {
        g_trace.push_back("spawner.Update");
        // The check makes the switch happen once, as Update runs on every frame.
        if (target && !target->ActiveSelf()) target->SetActive(true);
    }
};

TEST_F(ComponentTest, PerFrameCallsFollowEnableOrderAndSamePassAdds) {
    Node* late = Node::Create("Late");
    late->SetActive(false);
    late->AddComponent<Probe>("late");
    Node* a = Node::Create("A");
    a->AddComponent<Spawner>()->target = late;
    Node* b = Node::Create("B");
    b->AddComponent<Probe>("b");
    // Drops b's Awake and OnEnable, so that the trace holds this one frame alone.
    g_trace.clear();
    StepFrames(1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"b.Start", "spawner.Update", "late.Awake", "late.OnEnable", "b.Update",
                                                 "late.Start", "late.Update", "b.LateUpdate", "late.LateUpdate"}));
}

// The fixed order of one frame: services, input, fixed steps, per-frame, tasks, animation,
// late-frame, deferred destroys, render.
struct PhaseProbe : Component {
    void FixedUpdate() override { g_trace.push_back("fixed"); }
    void Update() override { g_trace.push_back("update"); }
    void LateUpdate() override { g_trace.push_back("late"); }
    void OnDestroy() override { g_trace.push_back("destroy"); }
};

// Waits before it records anything, so starting the task leaves no line; from then on it adds one
// for each frame it is resumed on. The loop has no end of its own.
Task TaskStep() {
    for (;;) {
        co_await NextFrame{};
        g_trace.push_back("task");
    }
}

TEST_F(ComponentTest, FramePhasesRunInTheirFixedOrder) {
    // The fixed step equals the frame time of 1/30 s, so a frame holds exactly one fixed step.
    FrameLoop::SetFixedStep(1.0 / 30.0);
    // The hooks are added in the reverse of the order they run in, so the trace can only come from
    // the phases and not from the order of registration.
    FrameLoop::AddHook(FramePhase::Render, [] { g_trace.push_back("render"); });
    FrameLoop::AddHook(FramePhase::Animation, [] { g_trace.push_back("animation"); });
    FrameLoop::AddHook(FramePhase::Input, [] { g_trace.push_back("input"); });
    FrameLoop::AddHook(FramePhase::Services, [] { g_trace.push_back("services"); });
    Node* n = Node::Create("N");
    auto* probe = n->AddComponent<PhaseProbe>();
    probe->StartTask(TaskStep());
    // A first frame gets Start and the task's first wait out of the way; only the second one is
    // compared.
    StepFrames(1);
    g_trace.clear();
    // Requested before the frame begins, yet the node still gets all its per-frame calls, and
    // OnDestroy comes after the late phase and before rendering.
    Node::Destroy(n);
    StepFrames(1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"services", "input", "fixed", "update", "task", "animation", "late",
                                                 "destroy", "render"}));
}

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};

// The throwing component is added first, so its Update runs before the good one's. Two good
// updates in two frames show that the exception ends neither the pass nor the loop.
TEST_F(ComponentTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    Node::Create("Bad")->AddComponent<Thrower>();
    Node::Create("Good")->AddComponent<Probe>("good");
    g_trace.clear();
    StepFrames(2);
    EXPECT_TRUE(Logged(LogType::Exception, "boom"));
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "good.Update"), 2);
}

// "off" has been awake before it is hidden, and still gets no pause, resume or quit: these go to
// active components only.
TEST_F(ComponentTest, ApplicationNotificationsReachLiveComponents) {
    Node::Create("A")->AddComponent<Probe>("a");
    Node* off = Node::Create("Off");
    off->AddComponent<Probe>("off");
    off->SetActive(false);
    g_trace.clear();
    Application::Pause(true);
    Application::Pause(false);
    Application::NotifyQuit();
    Application::NotifyQuit();  // once only
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
}

// Switches on a node deeper in its own tree as it wakes, as a window filling its cells does.
struct Opener : Component {
    Node* target = nullptr;
    void Awake() override {
        g_trace.push_back("opener.Awake");
        // Re-enters activation while the root's own SetActive is still at work, so the walk
        // through the tree must cope with nodes that change under it.
        target->SetActive(true);
    }
};

// The cell lies two levels below the node that is waking. It must be woken exactly once, although
// both the nested SetActive and the outer walk over the tree can reach it.
TEST_F(ComponentTest, ANodeSwitchedOnWhileItsTreeWakesIsWokenToo) {
    Node* root = Node::Create("Root");
    root->SetActive(false);
    Node* list = Node::Create("List", root);
    Node* cell = Node::Create("Cell", list);
    cell->SetActive(false);
    cell->AddComponent<Probe>("cell");
    root->AddComponent<Opener>()->target = cell;
    root->SetActive(true);
    EXPECT_TRUE(cell->ActiveInHierarchy());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"opener.Awake", "cell.Awake", "cell.OnEnable"}));
    root->SetActive(false);
    EXPECT_FALSE(cell->ActiveInHierarchy());
    // Hiding the root disables the cell as well, though nobody switched the cell itself off.
    EXPECT_EQ(g_trace.back(), "cell.OnDisable");
}

TEST_F(ComponentTest, LookupByTypeAndRemoval) {
    Node* n = Node::Create("N");
    auto* p = n->AddComponent<Probe>("p");
    n->AddComponent<Spawner>();
    EXPECT_EQ(n->GetComponent<Probe>(), p);
    // Asking for the base type matches every component on the node, here the probe and the
    // spawner.
    EXPECT_EQ(n->GetComponents<Component>().size(), 2u);
    Handle<Probe> h = p;
    g_trace.clear();
    // Unlike Node::Destroy, removal takes effect at once: both hooks have run when the call
    // returns, and the handle reads as empty although p still holds the old address.
    n->RemoveComponent(p);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(h);
    EXPECT_EQ(n->GetComponent<Probe>(), nullptr);
    // Runs a frame after the removal, so that an entry for the probe left in the per-frame lists
    // would show up as a crash. The spawner still updates, with no target set.
    StepFrames(1);
}

}  // namespace
}  // namespace engine

#include "engine/ui/selectable.h"

namespace engine {
namespace {

// Runs without the fixture, so it destroys both nodes itself at the end. The copy carries over the
// button's state, here that it is not interactable, but starts without listeners.
TEST(ButtonClone, ACopyKeepsItsButtonButNotTheOriginalsListeners) {
    Node* original = Node::Create("Ok");
    auto* button = original->AddComponent<Button>();
    button->SetInteractable(false);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Node* copy = Node::Instantiate(*original);
    auto* copied = copy->GetComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->interactable());
    // The copy must be switched on before the press; otherwise zero clicks could simply mean that
    // a disabled button ignores being pressed.
    copied->SetInteractable(true);
    copied->Press();
    EXPECT_EQ(clicks, 0);
    Node::DestroyImmediate(copy);
    Node::DestroyImmediate(original);
}

}  // namespace
}  // namespace engine
