// Hook slots: the plugged-in function or the fallback, one log line per empty slot (information
// while its feature is not in the game, an error once it is), declared defaults that need no
// wiring, and resets that keep every slot's name.
#include "framework/hook_slot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/reset.h"
#include "tests/support/headless_fixture.h"

namespace Framework {
namespace {

using engine::LogType;

struct TestHooks {
    Slot<int(int)> twice{"TestHooks.twice", Owner::Supervisors, -1};
    Slot<void()> notify{"TestHooks.notify", Owner::Village};
    Slot<void()> request{"TestHooks.request", Owner::Player, EmptyDefault{"the HTTP client"}};
};

class HookSlotTest : public test_support::HeadlessTest {};

TEST_F(HookSlotTest, AnEmptySlotAnswersItsFallbackAndLogsOnceByWhetherItsFeatureIsBuilt) {
    TestHooks hooks;
    EXPECT_EQ(hooks.twice(4), -1);
    EXPECT_EQ(hooks.twice(5), -1);
    EXPECT_EQ(Messages(LogType::Info), std::vector<std::string>{"TestHooks.twice: not part of the game yet"});

    Features::MarkBuilt(Owner::Village);
    hooks.notify();
    hooks.notify();
    EXPECT_EQ(Messages(LogType::Error),
              std::vector<std::string>{"TestHooks.notify: Village is part of the game but nothing is plugged in here"});

    hooks.request();  // its caller takes the default: nothing to say
    EXPECT_TRUE(hooks.request.EmptyIsDefault());
    EXPECT_EQ(Logs().size(), 2u);

    hooks.twice = [](int v) { return 2 * v; };
    EXPECT_TRUE(hooks.twice);
    EXPECT_EQ(hooks.twice(4), 8);

    engine::Resets::ResetAll();
    EXPECT_FALSE(Features::Built(Owner::Village));  // the next run builds its own features
}

TEST_F(HookSlotTest, ResettingAStructEmptiesItsSlotsAndEverySlotIsListedOnceWithItsOwner) {
    TestHooks hooks;
    hooks.notify = [] {};
    hooks = TestHooks{};  // how the hook structs reset
    EXPECT_FALSE(hooks.notify.Wired());
    EXPECT_EQ(hooks.notify.Name(), "TestHooks.notify");

    int listed = 0;
    for (const SlotBase* slot : SlotBase::All()) {
        if (slot == &hooks.twice || slot == &hooks.notify || slot == &hooks.request) ++listed;
        EXPECT_FALSE(slot->Name().empty());
    }
    EXPECT_EQ(listed, 3);
    {
        TestHooks copy = hooks;  // a copy lists its own slots while it lives
        EXPECT_EQ(copy.twice.OwnerFeature(), Owner::Supervisors);
    }
    const auto all = SlotBase::All();
    EXPECT_EQ(std::count(all.begin(), all.end(), &hooks.twice), 1);
}

TEST_F(HookSlotTest, AHookTableIsEmptiedByEveryEngineResetAndFilledAgainAfterIt) {
    HookTable<TestHooks>().notify = [] {};
    engine::Resets::ResetAll();
    EXPECT_FALSE(HookTable<TestHooks>().notify.Wired());

    HookTable<TestHooks>().notify = [] {};  // the table registers its reset again once used
    engine::Resets::ResetAll();
    EXPECT_FALSE(HookTable<TestHooks>().notify.Wired());
}

TEST_F(HookSlotTest, AnInstallScopeMarksItsFeatureBuiltAndIsTheFillerOfEverySlotFilledWhileItLives) {
    TestHooks hooks;
    hooks.notify = [] {};  // a test's own function: no install filled it
    EXPECT_EQ(hooks.notify.FilledBy(), std::nullopt);
    {
        Installing village(Owner::Village);
        EXPECT_TRUE(Features::Built(Owner::Village));
        hooks.notify = [] {};
        {
            Installing charms(Owner::Charms);  // an install run inside another's
            hooks.twice = [](int v) { return v; };
        }
        hooks.request = [] {};
        EXPECT_EQ(Features::NowInstalling(), Owner::Village);
    }
    EXPECT_EQ(Features::NowInstalling(), std::nullopt);
    EXPECT_EQ(hooks.notify.FilledBy(), Owner::Village);
    EXPECT_EQ(hooks.twice.FilledBy(), Owner::Charms);
    EXPECT_EQ(hooks.request.FilledBy(), Owner::Village);
    const TestHooks copy = hooks;
    EXPECT_EQ(copy.twice.FilledBy(), Owner::Charms);
    hooks.notify = nullptr;
    EXPECT_EQ(hooks.notify.FilledBy(), std::nullopt);

    // A call that goes without a feature: information while it is not in the game, an error once.
    Features::ReportMissing(Owner::Island, "The island tab");
    Features::ReportMissing(Owner::Village, "The committee button");
    EXPECT_EQ(Messages(LogType::Info), std::vector<std::string>{"The island tab: Island is not part of the game"});
    EXPECT_EQ(
        Messages(LogType::Error),
        std::vector<std::string>{"The committee button: Village is part of the game but this call went without it"});
}

TEST(FeatureNames, EveryFeatureHasItsOwnName) {
    std::vector<std::string> names;
    for (int i = 0; i < static_cast<int>(Owner::Count); ++i) names.emplace_back(ToString(static_cast<Owner>(i)));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace Framework
