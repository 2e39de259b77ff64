/*
 * Exercises a static event bus on which callbacks are registered per event kind, and the scope
 * object that removes them again. The first listener of a kind fixes the argument types of that
 * kind, and later adds, removals and broadcasts must match them or an EventException with an exact
 * Chinese text is thrown. Dropping the last listener frees the kind for another signature. The bus
 * is state shared by the whole process, so tests start from a reset one. The second half covers
 * ListenerScope, which remembers what was added through it and takes it back in its destructor.
 */
#include "framework/event_center.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/reset.h"
#include "tests/support/headless_fixture.h"

namespace Framework {
namespace {

// An enumeration over int, used to show that the bus keeps it apart from a plain int. Its name is
// part of an expected message, as CallBack<AdsType>, so renaming it breaks that row.
enum class AdsType { Reward = 1, Double = 2 };

// Target object for member callbacks. OnInt and OnPlain record their calls, while OnBool and OnAds
// are empty because the tests need just their signatures.
struct Hearer {
    std::vector<int> ints;
    int plain = 0;
    void OnInt(int v) { ints.push_back(v); }
    void OnPlain() { ++plain; }
    void OnBool(bool) {}
    void OnAds(AdsType) {}
};

class EventCenterTest : public test_support::HeadlessTest {};

// Turns an EventException into its text so that a table row can compare it. No exception gives an
// empty string, and an exception of another type passes through and fails the test.
std::string ThrownBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const EventException& e) {
        return e.what();
    }
    return "";
}

// Runs a table of misuse cases, comparing whole messages so that a wrong event name or argument
// list shows up too. An empty CallBack still creates an entry: a later broadcast then reports a
// type mismatch, and a removal reports that the event has no delegate.
TEST_F(EventCenterTest, SignatureRulesAndTheirMessages) {
    Hearer h;
    using E = EventMsgType;
    struct Case {
        const char* name;
        std::function<void()> setup;  // done before the call
        std::function<void()> call;
        std::string message;  // "" = no exception
    };
    const Case cases[] = {
        {"broadcast without listeners does nothing", [] {}, [] { EventCenter::Broadcast(E::GoldChange); }, ""},
        {"add of another signature",
         [&] { EventCenter::AddListener(E::SpvsrSkinChanged, CallBack<int>(&h, &Hearer::OnInt)); },
         [&] { EventCenter::AddListener(E::SpvsrSkinChanged, CallBack<bool>(&h, &Hearer::OnBool)); },
         "尝试为事件SpvsrSkinChanged添加不同类型的委托，当前事件所对应的委托是CallBack<int>"
         "，要添加的委托类型为CallBack<bool>"},
        {"enumeration argument is a type of its own",
         [&] { EventCenter::AddListener(E::AdsPlayFailed, CallBack<AdsType>(&h, &Hearer::OnAds)); },
         [&] { EventCenter::AddListener(E::AdsPlayFailed, CallBack<int>(&h, &Hearer::OnInt)); },
         "尝试为事件AdsPlayFailed添加不同类型的委托，当前事件所对应的委托是CallBack<AdsType>"
         "，要添加的委托类型为CallBack<int>"},
        {"broadcast without the argument",
         [&] { EventCenter::AddListener(E::SpvsrSkinChanged, CallBack<int>(&h, &Hearer::OnInt)); },
         [] { EventCenter::Broadcast(E::SpvsrSkinChanged); },
         "广播事件错误：事件SpvsrSkinChanged对应委托具有不同的类型"},
        {"broadcast with another argument type",
         [&] { EventCenter::AddListener(E::BackGroundMove, CallBack<bool>(&h, &Hearer::OnBool)); },
         [] { EventCenter::Broadcast(E::BackGroundMove, 1); },
         "广播事件错误：事件BackGroundMove对应委托具有不同的类型"},
        {"remove from a kind without entry", [] {},
         [&] { EventCenter::RemoveListener(E::GoldChange, CallBack<>(&h, &Hearer::OnPlain)); },
         "移除监听错误：没有事件码GoldChange"},
        {"remove of another signature",
         [&] { EventCenter::AddListener(E::NewBuilding, CallBack<int>(&h, &Hearer::OnInt)); },
         [&] { EventCenter::RemoveListener(E::NewBuilding, CallBack<>(&h, &Hearer::OnPlain)); },
         "移除监听错误：尝试为事件NewBuilding移除不同类型的委托，当前委托类型为CallBack<int>"
         "，要移除的委托类型为CallBack"},
        {"remove of an unregistered listener beside others is silent",
         [&] { EventCenter::AddListener(E::ItemChange, CallBack<>(&h, &Hearer::OnPlain)); },
         [] { EventCenter::RemoveListener(E::ItemChange, CallBack<>([] {})); }, ""},
        {"an empty listener leaves an entry without listeners",
         [] { EventCenter::AddListener(E::UFOEnd, CallBack<>()); }, [] { EventCenter::Broadcast(E::UFOEnd); },
         "广播事件错误：事件UFOEnd对应委托具有不同的类型"},
        {"and removing from it", [] { EventCenter::AddListener(E::GamePause, CallBack<>()); },
         [] { EventCenter::RemoveListener(E::GamePause, CallBack<>()); }, "移除监听错误：事件GamePause没有对应的委托"},
        {"two floats", [] { EventCenter::AddListener(E::TowerBuilding, CallBack<float, float>([](float, float) {})); },
         [] { EventCenter::AddListener(E::TowerBuilding, CallBack<float>([](float) {})); },
         "尝试为事件TowerBuilding添加不同类型的委托，当前事件所对应的委托是CallBack<float, "
         "float>，要添加的委托类型为CallBack<float>"},
    };
    for (const auto& k : cases) {
        // Rows share kinds and leave entries behind. The second row leaves an int listener on
        // SpvsrSkinChanged, which the fourth row uses again, so each row needs a fresh bus.
        test_support::ResetAllSingletons();
        k.setup();
        EXPECT_EQ(ThrownBy(k.call), k.message) << k.name;
    }
}

// Pins a few numbers across the range, so a kind inserted or removed in the middle is noticed by
// the first pinned value after it. A value without a name is printed as its digits, hence 65 gives
// "65".
TEST_F(EventCenterTest, AllSixtyFiveKindsKeepTheirNumbersAndNames) {
    EXPECT_EQ(ToString(EventMsgType::GoldChange), "GoldChange");
    EXPECT_EQ(static_cast<int>(EventMsgType::SpvsrSkinChanged), 11);
    EXPECT_EQ(static_cast<int>(EventMsgType::PKID), 38);
    EXPECT_EQ(static_cast<int>(EventMsgType::AdsPlayFailed), 61);
    EXPECT_EQ(static_cast<int>(EventMsgType::MerchantsAcceleratedAdsNumUpdate), kEventMsgTypeCount - 1);
    EXPECT_EQ(ToString(EventMsgType::MerchantsAcceleratedAdsNumUpdate), "MerchantsAcceleratedAdsNumUpdate");
    EXPECT_EQ(ToString(static_cast<EventMsgType>(65)), "65");
}

// Registrations are counted, not merged: a removal takes away one of two equal listeners. After
// the broadcast of 5 the list holds 5, 5, and after one removal the broadcast of 6 adds a single
// 6.
TEST_F(EventCenterTest, SameListenerTwiceIsCalledTwiceAndTheKindFreesUp) {
    Hearer h;
    const auto e = EventMsgType::SpvsrSkinChanged;
    EventCenter::AddListener(e, CallBack<int>(&h, &Hearer::OnInt));
    EventCenter::AddListener(e, CallBack<int>(&h, &Hearer::OnInt));
    EventCenter::Broadcast(e, 5);
    EXPECT_EQ(h.ints, (std::vector<int>{5, 5}));
    EventCenter::RemoveListener(e, CallBack<int>(&h, &Hearer::OnInt));  // made again: the same listener
    EventCenter::Broadcast(e, 6);
    EXPECT_EQ(h.ints, (std::vector<int>{5, 5, 6}));
    EventCenter::RemoveListener(e, CallBack<int>(&h, &Hearer::OnInt));
    // The entry holds the signature, so it has to vanish with its last listener. If it stayed, the
    // bool listener added next would be refused as a different type.
    EXPECT_FALSE(EventCenter::HasEntry(e));
    EventCenter::AddListener(e, CallBack<bool>(&h, &Hearer::OnBool));  // another type may now register
    EXPECT_EQ(EventCenter::ListenerCount(e), 1);
}

// A broadcast works on the listeners present when it began. The first one adds late and removes
// second while the broadcast runs, yet second is still called and late is not.
TEST_F(EventCenterTest, ListenersOfABroadcastAreFixedWhenItStarts) {
    std::vector<std::string> calls;
    CallBack<> late([&] { calls.push_back("late"); });
    CallBack<> second([&] { calls.push_back("second"); });
    CallBack<> first([&] {
        calls.push_back("first");
        EventCenter::AddListener(EventMsgType::GoldChange, late);
        EventCenter::RemoveListener(EventMsgType::GoldChange, second);
    });
    // The changing listener must be registered ahead of second, so that the removal happens before
    // second has had its turn.
    EventCenter::AddListener(EventMsgType::GoldChange, first);
    EventCenter::AddListener(EventMsgType::GoldChange, second);
    EventCenter::Broadcast(EventMsgType::GoldChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

// Broadcasts from a per-frame hook, as features do.
struct Broadcaster : engine::Component {
    void Update() override { EventCenter::Broadcast(EventMsgType::GoldChange); }
};

// Checks both ways out of a throwing listener. A direct broadcast lets the exception reach the
// caller and skips the listeners after it. Inside a component's Update the engine catches it, logs
// it and carries on with the other components.
TEST_F(EventCenterTest, AThrowingListenerStopsTheBroadcastAndTheEngineGoesOn) {
    int after = 0, frames = 0;
    EventCenter::AddListener(EventMsgType::GoldChange, CallBack<>([] { throw std::runtime_error("listener broke"); }));
    EventCenter::AddListener(EventMsgType::GoldChange, CallBack<>([&] { ++after; }));
    EXPECT_THROW(EventCenter::Broadcast(EventMsgType::GoldChange), std::runtime_error);
    EXPECT_EQ(after, 0);

    engine::Node::Create("Shop")->AddComponent<Broadcaster>();
    // Counts the frames in which another component still gets its Update, through a pointer to the
    // test's local.
    struct Ticker : engine::Component {
        int* frames;
        explicit Ticker(int* f) : frames(f) {}
        void Update() override { ++*frames; }
    };
    engine::Node::Create("Ticker")->AddComponent<Ticker>(&frames);
    StepFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(frames, 3);
    // One entry per frame: the broadcast from Update fails anew in each of the three frames and
    // the component is not switched off after the first.
    EXPECT_EQ(Messages(engine::LogType::Exception).size(), 3u);
    EXPECT_TRUE(Logged(engine::LogType::Exception, "listener broke"));
}

}  // namespace
}  // namespace Framework

namespace Framework {
namespace {

// A view that owns its listeners: they go with it.
struct OwningHearer : engine::Component {
    // Its destructor takes the registrations off the bus. The callbacks hold this, so without it
    // the bus would keep pointing at a destroyed component.
    ListenerScope listeners;
    int gold = 0, days = 0;
    void OnGold() { ++gold; }
    void OnDay() { ++days; }
    void Awake() override {
        listeners.Add(EventMsgType::GoldChange, CallBack<>(this, &OwningHearer::OnGold));
        listeners.Add(EventMsgType::NextDayNotify, CallBack<>(this, &OwningHearer::OnDay));
    }
};

// Follows the listener count as scopes end. Equal listeners are interchangeable on the bus, so a
// scope must remove as many as it added and no more.
TEST_F(EventCenterTest, AListenerMemberRemovesWhatItAddedNewestFirstWhenItsOwnerGoes) {
    using E = EventMsgType;
    Hearer other;
    EventCenter::AddListener(E::GoldChange, CallBack<>(&other, &Hearer::OnPlain));
    engine::Node* n = engine::Node::Create("View");
    auto* view = n->AddComponent<OwningHearer>();
    {
        ListenerScope twice;  // the same listener twice: both go, the other one stays
        twice.Add(E::GoldChange, CallBack<>(view, &OwningHearer::OnGold));
        twice.Add(E::GoldChange, CallBack<>(view, &OwningHearer::OnGold));
        // One from other, one from the view's own Awake and two from this scope make 4. Awake has
        // therefore run by the time AddComponent returns.
        EXPECT_EQ(EventCenter::ListenerCount(E::GoldChange), 4);
    }
    EventCenter::Broadcast(E::GoldChange);
    EXPECT_EQ(view->gold, 1);
    // Removing through the scope also makes it forget the registration. Otherwise its destructor
    // would try again on a kind without entry and log an error, which the last line of this test
    // rules out.
    view->listeners.Remove(E::NextDayNotify, CallBack<>(view, &OwningHearer::OnDay));  // one of them early
    EXPECT_FALSE(EventCenter::HasEntry(E::NextDayNotify));

    engine::Node::DestroyImmediate(n);
    StepFrames(1);  // the component's memory goes at the end of the frame
    EXPECT_EQ(EventCenter::ListenerCount(E::GoldChange), 1);
    EventCenter::Broadcast(E::GoldChange);
    // One call from the broadcast before the view was destroyed and one from the broadcast after
    // it.
    EXPECT_EQ(other.plain, 2);
    EXPECT_TRUE(Messages(engine::LogType::Error).empty());
}

// A scope belongs to the bus it registered with. It is held by pointer here so that the test can
// end it after the reset.
TEST_F(EventCenterTest, AListenerMemberOutlivingTheEngineResetLeavesTheNewBusAlone) {
    using E = EventMsgType;
    Hearer h;
    auto scope = std::make_unique<ListenerScope>();
    scope->Add(E::GoldChange, CallBack<>(&h, &Hearer::OnPlain));
    engine::Resets::ResetAll();  // the bus goes first, as for a controller deleted by the reset
    Hearer next;
    // Equal to the listener the old scope remembers. A scope that went by equality alone would
    // remove this new registration when it is destroyed, and the count would fall to 0.
    EventCenter::AddListener(E::GoldChange, CallBack<>(&h, &Hearer::OnPlain));  // the same identity, anew
    scope.reset();
    EXPECT_EQ(EventCenter::ListenerCount(E::GoldChange), 1);
    EXPECT_TRUE(Messages(engine::LogType::Error).empty());
}

// Makes the scope's own removal fail, to show that its destructor turns the exception into a
// logged error instead of letting it escape.
TEST_F(EventCenterTest, ARemovalTheBusRefusesIsLoggedNotSwallowed) {
    using E = EventMsgType;
    Hearer h;
    {
        ListenerScope scope;
        scope.Add(E::SpvsrSkinChanged, CallBack<int>(&h, &Hearer::OnInt));
        // Bypasses the scope, which still believes that its int listener is registered.
        EventCenter::RemoveListener(E::SpvsrSkinChanged, CallBack<int>(&h, &Hearer::OnInt));  // by hand
        // The kind was free again, so it now takes the signature without arguments. The scope's
        // later removal of CallBack<int> no longer matches it and is refused.
        EventCenter::AddListener(E::SpvsrSkinChanged, CallBack<>(&h, &Hearer::OnPlain));      // another signature
    }
    EXPECT_TRUE(Logged(engine::LogType::Error, "ListenerScope: 移除监听错误"));
    EXPECT_EQ(EventCenter::ListenerCount(E::SpvsrSkinChanged), 1);
}

}  // namespace
}  // namespace Framework
