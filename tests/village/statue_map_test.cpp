// The statue on the map: its reward button shows only while the server's counter 7 has exactly
// one use left, a claim grants the reward once and hides the button, and the next day's notice
// shows it again.
#include <gtest/gtest.h>

#include "framework/event_center.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "tests/village/counter_server.h"
#include "tests/village/map_fixture.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/village_hooks.h"

namespace Game::testing {
namespace {

class StatueMapTest : public VillageMapTest {
protected:
    void SetUp() override {
        VillageMapTest::SetUp();
        server = std::make_unique<CounterServer>();
        ASSERT_TRUE(server->Ready());
    }
    int Diamonds() { return Framework::SystemControl::Get<PlayerSystem>()->GetDiamond(); }
    bool ButtonShown() { return Map()->statueBtn->node()->ActiveSelf(); }
    std::unique_ptr<CounterServer> server;
};

TEST_F(StatueMapTest, TheStatueWaitsForTheHiddenTasks) {
    OpenMap();
    EXPECT_FALSE(Map()->statueGo->node()->ActiveSelf());
    EXPECT_EQ(server->gets, 0);
}

TEST_F(StatueMapTest, TheRewardShowsWithExactlyOneUseLeftAndIsGrantedOnce) {
    VillageHooks::Current().IsFinishHideTask = [] { return true; };
    BuildingController::Instance().committeeModel = std::make_unique<CommitteeModel>(20004);  // level 4
    OpenMap();
    ASSERT_TRUE(Map()->statueGo->node()->ActiveSelf());
    EXPECT_EQ(Map()->statueGo->node()->rect().anchoredPosition, (engine::Vec2{410, 145}));
    EXPECT_EQ(server->gets, 1);
    ASSERT_TRUE(ButtonShown());

    const int before = Diamonds();
    Click(Map()->statueBtn);
    EXPECT_EQ(Diamonds(), before + 20);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(Map()->txtState->text, "+20");
    EXPECT_TRUE(Map()->txtState->node()->ActiveSelf());
    StepSeconds(1.4);
    EXPECT_FALSE(Map()->txtState->node()->ActiveSelf());

    // Asked again the same day, the server has no use left: the button stays hidden.
    Map()->SetStatueBtnActive(true);
    Map()->UpdateStatueImage();
    EXPECT_FALSE(ButtonShown());
    // A claim the server refuses grants nothing.
    Map()->SetStatueBtnActive(true);
    Click(Map()->statueBtn);
    EXPECT_EQ(Diamonds(), before + 20);
    // The next day shows the button again without asking.
    const int gets = server->gets;
    Framework::EventCenter::Broadcast(Framework::EventMsgType::NextDayNotify);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(server->gets, gets);
}

TEST_F(StatueMapTest, NoUseLeftOrNoReplyKeepsTheButtonAsTheRuleSays) {
    VillageHooks::Current().IsFinishHideTask = [] { return true; };
    server->Spend(7);  // spent in an earlier session today
    OpenMap();
    EXPECT_TRUE(Map()->statueGo->node()->ActiveSelf());  // level 1: no picture, still asked
    EXPECT_EQ(server->gets, 1);
    EXPECT_FALSE(ButtonShown());
    // A failed claim hides the button; a garbled count changes nothing.
    Map()->SetStatueBtnActive(true);
    server->garbled = true;
    Map()->UpdateStatueImage();
    EXPECT_TRUE(ButtonShown());
    server->garbled = false;
    server->serverDown = true;
    Click(Map()->statueBtn);
    EXPECT_FALSE(ButtonShown());
}

}  // namespace
}  // namespace Game::testing
