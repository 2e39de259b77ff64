// Titles move the base income by the difference of their bonuses; daily counters start full and
// are set back to their totals by the next-day event.
#include <gtest/gtest.h>

#include "framework/event_center.h"
#include "framework/system_control.h"
#include "player/counter_system.h"
#include "player/player_system.h"
#include "player/title_system.h"
#include "tests/player/player_fixture.h"

namespace Game::testing {
namespace {

using Framework::EventMsgType;
using Framework::SystemControl;
using Strings = std::vector<std::string>;

class TitlesCountersTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        StartSystems();
    }
    // The system is looked up on each call, so no pointer to it is kept across Restart().
    TitleSystem& Titles() { return *SystemControl::Get<TitleSystem>(); }
    CounterSystem& Counters() { return *SystemControl::Get<CounterSystem>(); }
    float BaseIncome() { return SystemControl::Get<PlayerSystem>()->GetCurrentBaseIncome(); }
};

TEST_F(TitlesCountersTest, TitlesMoveTheBaseIncomeByTheirDifference) {
    EXPECT_EQ(Titles().Data().titleId, 1);  // the first TitleConfig row, bonus 0
    EXPECT_EQ(Titles().Data().vCTitleId, 0);
    // Taking the events also empties the recorder, so the next list holds only what the title
    // change sends.
    TakeEvents();

    Titles().ModifyID(17003);  // title 3, bonus 0.05
    EXPECT_FLOAT_EQ(BaseIncome(), 1.05f);
    EXPECT_EQ(TakeEvents(), (Strings{"IncomeChange", "TitleChange"}));
    // Only the difference is added: 1.05 + (0.12 - 0.05) = 1.12. Adding the whole new bonus would
    // give 1.17.
    Titles().ModifyTitle(5);  // 0.12: moves by 0.07
    EXPECT_FLOAT_EQ(BaseIncome(), 1.12f);
    Titles().ModifyTitle(1);
    // Several float steps up and down need not land exactly on 1, hence the wider tolerance.
    EXPECT_NEAR(BaseIncome(), 1.0f, 1e-6);
    EXPECT_EQ(Titles().GetCurTitleDefine()->title, "新手村长");

    // A village-chief title changes only that id.
    TakeEvents();
    Titles().ModifyVcTitle(103);
    EXPECT_EQ(Titles().GetCurVcDefine()->title, "乡长");
    EXPECT_TRUE(TakeEvents().empty());

    Titles().ModifyTitle(4);
    Restart();
    EXPECT_EQ(Titles().Data().titleId, 4);
    EXPECT_EQ(Titles().Data().vCTitleId, 103);
    // Title 4 gives 0.08, and the reload must count it once. Applying it again on top of a saved
    // income would give 1.16.
    EXPECT_FLOAT_EQ(BaseIncome(), 1.08f);
}

TEST_F(TitlesCountersTest, CountersStartFullAndResetOnTheNextDay) {
    EXPECT_EQ(Counters().GetCounterByType(CounterType::BeautyContest), 5);
    EXPECT_EQ(Counters().GetCounterByType(CounterType::ECom), 3);
    EXPECT_EQ(Count(EventMsgType::CounterSystemRefresh), 1);

    Counters().RefreshCounterByType(CounterType::BeautyContest, 1);
    Counters().RefreshCounterByType(CounterType::ECom, 0);
    Restart();  // the counts left are saved
    EXPECT_EQ(Counters().GetCounterByType(CounterType::BeautyContest), 1);
    // No refresh is sent when saved counts are loaded; at the first start, with nothing saved,
    // there was one.
    EXPECT_EQ(Count(EventMsgType::CounterSystemRefresh), 0);

    // One broadcast refills both counters, from 1 to 5 and from 0 to 3, yet sends a single refresh
    // event.
    Framework::EventCenter::Broadcast(EventMsgType::NextDayNotify);
    EXPECT_EQ(Counters().GetCounterByType(CounterType::BeautyContest), 5);
    EXPECT_EQ(Counters().GetCounterByType(CounterType::ECom), 3);
    EXPECT_EQ(Count(EventMsgType::CounterSystemRefresh), 1);

    // The cast makes a type that has no counter. The answer is -1 and not 0, because 0 is a valid
    // count for a counter that is used up.
    EXPECT_EQ(Counters().GetCounterByType(static_cast<CounterType>(7)), -1);
    EXPECT_TRUE(Logged(engine::LogType::Error, "CounterSystem GetCounterByType type类型未知!! type:7"));
    EXPECT_EQ(Counters().GetCounterDefineByTye(CounterType::ECom)->totalCount, 3);
}

}  // namespace
}  // namespace Game::testing
