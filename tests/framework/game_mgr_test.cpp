/*
 * Checks the per-frame and application dispatcher, the lazily created controllers and the startup
 * of systems. Listeners register themselves in one list per interface, and the dispatcher walks
 * these lists on updates, pause, focus and quit. Saves come before the pause and quit listeners,
 * and a failing save does not stop the next. Test objects append to one shared call log, which the
 * tests compare for exact order.
 */
#include "framework/game_mgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/class_factory.h"
#include "engine/core/scene.h"
#include "framework/base_controller.h"
#include "framework/log_system.h"
#include "framework/system_control.h"
#include "tests/support/headless_fixture.h"

namespace Framework {
namespace {

// Shared by listeners, callbacks and system constructors, so one sequence shows their order
// relative to each other.
std::vector<std::string> g_calls;

// One object in every list, recording what the dispatcher calls.
struct Listener : IOnUpdate,
                  IOnLateUpdate,
                  IOnFixedUpdate,
                  IOnApplicationPause,
                  IOnApplicationQuit,
                  IOnApplicationFocus,
                  IDataSave {
    std::string id;
    std::function<void()> onUpdate;
    // Starts as true so that a false proves a save or quit call really ran and found no
    // dispatcher.
    bool sawDispatcherOnQuit = true;
    explicit Listener(std::string name) : id(std::move(name)) {}
    // Fixed updates are left out, so the expected sequences contain no ".fixed" entry.
    void Join() {
        AddUpdateEventListener();
        AddLateUpdateListener();
        AddApplicationPauseListener();
        AddApplicationQuitListener();
        AddApplicationFocusListener();
        AddSaveEvent();
    }
    void MyUpdate() override {
        // Logged before the hook runs, so a listener that removes itself in the hook still shows
        // up for that frame.
        g_calls.push_back(id + ".update");
        if (onUpdate) onUpdate();
    }
    void MyLateUpdate() override { g_calls.push_back(id + ".late"); }
    void MyFixedUpdate() override { g_calls.push_back(id + ".fixed"); }
    void MyApplicationPause(bool p) override { g_calls.push_back(id + (p ? ".pause" : ".resume")); }
    void MyApplicationFocus(bool f) override { g_calls.push_back(id + (f ? ".focus" : ".blur")); }
    void MyApplicationQuit() override {
        sawDispatcherOnQuit = GameMgr::Instance() != nullptr;
        g_calls.push_back(id + ".quit");
    }
    void LoadData() override {}
    void SaveData() override {
        sawDispatcherOnQuit = GameMgr::Instance() != nullptr;
        g_calls.push_back(id + ".save");
    }
};

class GameMgrTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        g_calls.clear();
    }
    // Takes the log and empties it, so an expectation covers just the calls since the previous
    // one.
    std::vector<std::string> Calls() {
        auto c = g_calls;
        g_calls.clear();
        return c;
    }
};

// The lists may change while they are being walked. An object added during the pass is reached in
// the same pass, and one removing itself does not make its successor miss a turn.
TEST_F(GameMgrTest, ListenersRunInRegistrationOrderAndSamePassAddsRun) {
    Listener a("a"), b("b"), c("c");
    a.Join();
    b.Join();
    bool added = false;
    a.onUpdate = [&] {
        if (added) return;
        added = true;
        // Joins the update list alone, which is why no "c.late" is expected.
        c.AddUpdateEventListener();  // joins during the pass: runs in it, after b
    };
    StepFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.update", "b.update", "c.update", "a.late", "b.late"}));

    // Removing during a pass skips nobody else.
    b.onUpdate = [&] { b.RemoveUpdateEventListener(); };
    // b leaves during this pass and c still runs. In the next frame b.update is gone but b.late
    // stays, since the lists are independent.
    StepFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.update", "b.update", "c.update", "a.late", "b.late"}));
    StepFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.update", "c.update", "a.late", "b.late"}));
}

// The saves of both objects finish before the first pause listener is told. Resuming and losing
// focus do not save.
TEST_F(GameMgrTest, PauseSavesFirstResumeSavesNothing) {
    Listener a("a"), b("b");
    a.Join();
    b.Join();
    engine::Application::Pause(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.save", "b.save", "a.pause", "b.pause"}));
    engine::Application::Pause(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.resume", "b.resume"}));
    engine::Application::Focus(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.blur", "b.blur"}));
}

// GameMgr::Instance() already returns null while saves and quit listeners run, so code in either
// must check it or do without it.
TEST_F(GameMgrTest, QuitSavesAfterTheAccessorStopsAnsweringAndBeforeQuitListeners) {
    Listener a("a"), b("b");
    a.Join();
    b.Join();
    engine::Application::NotifyQuit();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.save", "b.save", "a.quit", "b.quit"}));
    EXPECT_FALSE(a.sawDispatcherOnQuit);
    EXPECT_EQ(GameMgr::Instance(), nullptr);
}

// The log closes after the saves, so what a save logs can still reach the file.
TEST_F(GameMgrTest, QuitClosesTheLogFileAfterTheSaves) {
    Listener a("a");
    a.AddSaveEvent();
    LogSystem::Instance().AddApplicationQuitCallback([] { g_calls.push_back("log closed"); });
    engine::Application::NotifyQuit();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.save", "log closed"}));
    // Drops the instance together with the callback added above, so it does not carry over into
    // later tests.
    LogSystem::DestroyInstance();
}

struct FailingSave : IDataSave {
    void LoadData() override {}
    void SaveData() override { throw std::runtime_error("disk full"); }
};

// The failing object is registered first, so its exception strikes before the other's turn. It is
// caught per listener and logged.
TEST_F(GameMgrTest, AFailingSaveDoesNotCostTheOthers) {
    FailingSave bad;
    Listener after("after");
    bad.AddSaveEvent();
    after.AddSaveEvent();
    engine::Application::NotifyQuit();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"after.save"}));
    EXPECT_TRUE(Logged(engine::LogType::Exception, "disk full"));
}

// A model registers, then its load step throws: it must not stay in any list.
struct ModelWhoseLoadFails : Listener {
    // Joins the lists and then throws. Since this constructor does not finish, its own destructor
    // does not run, but those of the completed bases do, and they have to take the object out of
    // the lists.
    ModelWhoseLoadFails() : Listener("dangling") {
        Join();
        LoadData();
    }
    void LoadData() override { throw std::bad_alloc(); }
};

TEST_F(GameMgrTest, AModelWhoseLoadFailsLeavesEveryList) {
    // Building the object in a local buffer keeps its address valid after the throw. Once zeroed,
    // a pointer left in a list would lead to an object without a usable virtual table instead of
    // one that seems to work.
    alignas(ModelWhoseLoadFails) unsigned char storage[sizeof(ModelWhoseLoadFails)];
    EXPECT_THROW(new (storage) ModelWhoseLoadFails, std::bad_alloc);
    std::memset(storage, 0, sizeof storage);  // its memory is reused at once
    Listener after("after");
    after.Join();
    StepFrames(1);
    engine::Application::Pause(true);
    engine::Application::NotifyQuit();
    // "after.save" appears twice because both the pause and the quit save.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"after.update", "after.late", "after.save", "after.pause",
                                                 "after.save", "after.quit"}));
}

// A repeated add or an absent removal is logged with the interface name and the listener's class,
// and the list stays as it was.
TEST_F(GameMgrTest, DuplicateAddsAndAbsentRemovesAreLoggedAndChangeNothing) {
    Listener a("a");
    auto* mgr = GameMgr::Instance();
    struct Case {
        std::function<void()> call;
        std::string error;
    };
    const Case cases[] = {
        {[&] { mgr->AddIDataSaveToList(&a), mgr->AddIDataSaveToList(&a); }, "IDataSave 存在重复监听 请检查逻辑 "},
        {[&] { mgr->RemoveIOnApplicationQuitListener(&a); }, "IOnApplicationQuit 不存在监听 无法移除 请检查逻辑 "},
        {[&] {
             // The cast picks the overload for late updates. The object lands in the late list, as
             // the "a.late" further down shows.
             mgr->AddIOnFixedUpdateListener(static_cast<IOnLateUpdate*>(&a)),
                 mgr->AddIOnFixedUpdateListener(static_cast<IOnLateUpdate*>(&a));
         },
         "IOnLateUpdate 存在重复监听 请检查逻辑 "},
        {[&] { mgr->AddIOnUpdateListener(&a), mgr->AddIOnUpdateListener(&a); }, "IOnUpdate 存在重复监听 请检查逻辑 "},
    };
    for (const auto& k : cases) {
        k.call();
        EXPECT_TRUE(Logged(engine::LogType::Error, k.error + "Framework::(anonymous namespace)::Listener")) << k.error;
    }
    StepFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.update", "a.late"}));  // once each

    // Removing from an empty per-frame list is silent.
    Listener lone("lone");
    // Empties the update list, so the removal of lone meets an empty one. The quit list in the
    // table above logs the same mistake, so the two kinds of list differ here.
    mgr->RemoveIOnUpdateListener(&a);
    auto errors = Messages(engine::LogType::Error).size();
    mgr->RemoveIOnUpdateListener(&lone);
    EXPECT_EQ(Messages(engine::LogType::Error).size(), errors);
}

// The extra component takes its whole node with it, and the accessor keeps returning the first
// one. The handle turns false once the node is gone.
TEST_F(GameMgrTest, ASecondDispatcherObjectDestroysItself) {
    auto* first = GameMgr::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node()->name(), "GameMgr");
    EXPECT_EQ(first->node()->scene(), &engine::SceneManager::Persistent());
    engine::Node* second = engine::Node::Create("AnotherGameMgr");
    engine::Handle<engine::Node> h = second;
    second->AddComponent<GameMgr>();
    StepFrames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(GameMgr::Instance(), first);
}

// The constructor writes through order, so a test must set that pointer before the first
// Instance() call.
struct Counter : BaseController<Counter> {
    static inline std::vector<std::string>* order = nullptr;
    Counter() { order->push_back("Counter"); }
    int value = 0;
};
struct Other : BaseController<Other> {
    Other() { Counter::order->push_back("Other"); }
};

// Asking HasInstance() creates nothing. After the reset the next access builds a new object, so
// the value 5 is back to 0.
TEST_F(GameMgrTest, SingletonsAreLazyInFirstAccessOrderAndReset) {
    std::vector<std::string> order;
    Counter::order = &order;
    EXPECT_FALSE(Counter::HasInstance());
    Other::Instance();
    Counter::Instance().value = 5;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(order, (std::vector<std::string>{"Other", "Counter"}));
    test_support::ResetAllSingletons();
    EXPECT_FALSE(Counter::HasInstance());
    EXPECT_EQ(Counter::Instance().value, 0);
}

struct SystemA {
    SystemA() { g_calls.push_back("SystemA"); }
};
struct SystemB {
    SystemB() { g_calls.push_back("SystemB"); }
};
// Registered below with a factory that returns an empty pointer, so it stands for a system that
// cannot be created.
struct NeverListed {};

// Systems are registered as B then A but created as A then B: the order comes from the list inside
// SystemControl, not from registration.
TEST_F(GameMgrTest, SystemInitCreatesListedClassesInOrderAndLogsTheRest) {
    engine::ClassFactory::Register<SystemB>("TimeSystem");
    engine::ClassFactory::Register<SystemA>("PlayerSystem");
    engine::ClassFactory::Register<SystemA>("CounterSystem");  // the same class twice
    engine::ClassFactory::Register("AdsSystem", typeid(NeverListed), [] { return std::shared_ptr<void>(); });
    SystemControl::SystemInit();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SystemA", "SystemB"}));
    EXPECT_NE(SystemControl::Get<SystemA>(), nullptr);
    EXPECT_NE(SystemControl::Get<SystemB>(), nullptr);
    EXPECT_EQ(SystemControl::Get<NeverListed>(), nullptr);
    // Three failures are told apart: a listed name without a registered class, a class that
    // already exists and a factory that yields nothing. Startup goes on after each, so the last
    // listed name is still reported.
    EXPECT_EQ(Messages(engine::LogType::Error),
              (std::vector<std::string>{
                  "09:30:00.000 尝试创建System失败 StagePropertySystem",
                  "09:30:00.000 请勿实例化多份System CounterSystem", "09:30:00.000 create system error AdsSystem",
                  "09:30:00.000 尝试创建System失败 TitleSystem", "09:30:00.000 尝试创建System失败 HeartBeatSystem"}));
    test_support::ResetAllSingletons();
    EXPECT_EQ(SystemControl::Get<SystemA>(), nullptr);
}

}  // namespace
}  // namespace Framework
