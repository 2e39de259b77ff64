// The friends' tower in the game: the entry lists as a table, the own tower built floor by floor
// against the server with the income raise and charm 8, then the friends against the real
// village-server (a neighbour's application accepted, its tower helped within the day's limit,
// the friend deleted), answers replied in reverse order, and the flag poll's one timer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/node.h"
#include "engine/render/clipboard.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/time_system.h"
#include "player/ui_services.h"
#include "tests/daily/tower_fixture.h"
#include "tests/player/kept_grant_check.h"
#include "tests/player/server_answers.h"
#include "tests/support/charms.h"

namespace Game::testing {
namespace {

std::string PictureOf(const TowerData& d) { return d.sprite ? d.sprite->ref.sprite : std::string("-"); }

TEST_F(TowerTest, TheTowerListsHoldFootFloorsCrownBoardAndSpacers) {
    StartTower();
    struct Case {
        int floors;
        std::size_t entries, backgrounds;
        bool draw;
    };
    const Case cases[] = {{0, 7, 13, false}, {6, 13, 13, false}, {7, 14, 13, true}, {12, 19, 18, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floors);
        model().Tower = c.floors;
        model().CalcBGCount();
        std::vector<TowerData> entries, backgrounds;
        model().InitTowerData(entries, true);
        model().InitTowerBGData(backgrounds);
        ASSERT_EQ(entries.size(), c.entries);
        EXPECT_EQ(backgrounds.size(), c.backgrounds);
        EXPECT_EQ(model().isDraw, c.draw);
        EXPECT_EQ(model().curTowerNum, c.floors);
        EXPECT_EQ(entries.front().towerState, TowerState::Bottom);
        EXPECT_EQ(PictureOf(entries.front()), "down");
        EXPECT_EQ(entries[c.floors + 1].towerState, TowerState::Spine);
        EXPECT_EQ(entries[c.floors + 2].towerState, TowerState::Top);
        EXPECT_EQ(entries.back().towerState, TowerState::None);
        EXPECT_FALSE(entries.back().sprite);
        // Ten floor pictures repeat; five backgrounds, the last one repeating.
        for (int i = 0; i < c.floors; ++i) EXPECT_EQ(PictureOf(entries[i + 1]), "floor_" + std::to_string(i % 10));
        for (std::size_t i = 0; i < backgrounds.size(); ++i)
            EXPECT_EQ(PictureOf(backgrounds[i]), "bg_" + std::to_string(std::min<std::size_t>(i, 4)));
    }
}

TEST_F(TowerTest, TheOwnTowerBuildsWhenTheServerAllowsAndEachFloorRaisesTheIncomeOnce) {
    test_support::StartCharms();
    StartDays();
    StartTower();
    OpenTower();
    EXPECT_EQ(model().Tower, 0);
    EXPECT_EQ(test_support::CharmProgress(kTowerRune), 0);
    EXPECT_EQ(TowerAddition(), 0);
    ASSERT_TRUE(window()->buildTowerBtn->IsClickable());

    const float income = Wallet::BaseIncome();
    Tap(window()->buildTowerBtn);
    EXPECT_FALSE(window()->buildTowerBtn->IsClickable());  // off at once
    ASSERT_TRUE(RunUntil([] { return model().Tower == 1; }));
    StepSeconds(2);  // the income's fly effect lands on its label
    EXPECT_EQ(test_support::CharmProgress(kTowerRune), 1);
    EXPECT_FLOAT_EQ(TowerAddition(), 3);  // Int_Arg0 per floor
    EXPECT_NEAR(Wallet::BaseIncome() - income, 0.03f, 1e-4);
    EXPECT_EQ(window()->txtCurEarningMsg->text, "3%");
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "全体收益 +3%"), toasts.end());
    EXPECT_FALSE(window()->buildTowerBtn->IsClickable());

    // Showing the tower again pays nothing more; the day's floor is built.
    Tap(window()->friendTowerBtn);  // no friends yet: the own tower stays
    EXPECT_EQ(toasts.back(), "你还没有好友，快去邀请吧!");
    OpenTower();
    EXPECT_FLOAT_EQ(TowerAddition(), 3);
    EXPECT_FALSE(window()->buildTowerBtn->IsClickable());

    // The next day, with charm 8 obtained: its Reward (truncated) multiplies the raise.
    test_support::ClaimCharm(kTowerRune, 2.5f);
    MoveToDay(1);
    OpenTower();
    ASSERT_TRUE(window()->buildTowerBtn->IsClickable());
    Tap(window()->buildTowerBtn);
    ASSERT_TRUE(RunUntil([] { return model().Tower == 2; }));
    EXPECT_FLOAT_EQ(TowerAddition(), 3 + 2 * 3);

    // A server count below the floors already paid takes back only what those floors added: 2 of
    // 4 paid floors worth 9 in all take back half of it, never more than rose (charm 8's
    // multiplier of today does not apply to floors paid without it).
    Framework::SystemControl::Get<PlayerSystem>()->Player().towerNum = 4;
    OpenTower();
    EXPECT_FLOAT_EQ(TowerAddition(), 9 - 5);
    EXPECT_EQ(toasts.back(), "全体收益 +-5%");
    Framework::SystemControl::Get<PlayerSystem>()->Player().towerNum = 40;
    OpenTower();
    EXPECT_FLOAT_EQ(TowerAddition(), 0);
}

TEST_F(TowerTest, ANeighbourBefriendedHelpedWithinTheLimitAndDeletedOnTheRealServer) {
    auto& server = StartServer();
    ASSERT_TRUE(server.Started());
    UseServerPort(server.Port());
    StartTower();
    OpenTower();
    OpenFriends();
    UIFriend* f = friendsWindow();
    EXPECT_EQ(f->mySelfIDTxt->text, std::to_string(model().userID));
    Tap(f->addFriendBtn);
    Tap(f->copyBtn);
    EXPECT_EQ(engine::Clipboard::Current().Text(), std::to_string(model().userID));

    // The neighbour's application, its remark shown as typed.
    Tap(f->applyFriendBtn);
    ASSERT_TRUE(RunUntil([&] { return Rows(f->applyContent).size() == 1; }));
    engine::Node* application = Rows(f->applyContent)[0];
    EXPECT_EQ(TextOf(application, "friendNameTxt"), "阿福");
    EXPECT_EQ(TextOf(application, "remarkMsgTxt"), "一起盖楼吧!");
    EXPECT_FALSE(application->Find("remarkMsgTxt")->GetComponent<engine::Text>()->richText);
    Tap(ButtonOf(application, "acceptedBtn"));
    ASSERT_TRUE(RunUntil([&] { return Rows(f->applyContent).empty() && model().Friends().size() == 1; }));
    const int neighbour = model().Friends()[0].id;
    EXPECT_EQ(RedDotController::Instance().GetValue(friends().friendModel->_fullPath), 0);
    Tap(f->setFriendBtn);
    ASSERT_TRUE(RunUntil([&] { return Rows(f->content).size() == 1; }));
    EXPECT_EQ(TextOf(Rows(f->content)[0], "friendNameTxt"), "阿福");
    EXPECT_EQ(f->friendTitleNum->text, "好友 1/10");
    Tap(f->closeFriendViewBtn);

    // Its tower: one help moves the progress and lowers the helps; a second one the same day is
    // refused by the server with nothing changed.
    // The new friend's tower can be helped once the server's friend data says so.
    ASSERT_TRUE(RunUntil([] { return !model().Friends().empty() && model().Friends()[0].build_flag; }));
    Tap(window()->friendTowerBtn);
    ASSERT_TRUE(window()->bottomFriendGo->ActiveSelf());
    ASSERT_TRUE(window()->helpBtn->IsClickable());
    EXPECT_EQ(window()->txtTowerTitle->text, "阿福的塔");
    EXPECT_EQ(window()->helpNumTxt->text, "今日还能帮助5次");
    const int progress = model().curHelpNum;
    const int diamonds = Diamond();
    Tap(window()->helpBtn);
    ASSERT_TRUE(RunUntil([] { return model().HelpsLeft() == 4; }));
    EXPECT_EQ(model().curHelpNum, progress + 1);
    ASSERT_TRUE(RunUntil([] { return PopUpButton("Panel/buttonsRoot/normalBtn_Green") != nullptr && PopUpShown(); }));
    StepFrames(2);
    Tap(PopUpButton("Panel/buttonsRoot/normalBtn_Green"));  // the help's reward, taken from its pop-up
    EXPECT_EQ(Diamond(), diamonds + 20);
    EXPECT_EQ(window()->helpNumTxt->text, "今日还能帮助4次");
    EXPECT_FALSE(window()->helpBtn->IsClickable());
    EXPECT_FALSE(model().Friends()[0].build_flag);
    tower().HelpFriendRequest(neighbour);  // past the button: the server says no
    ASSERT_TRUE(RunUntil(
        [] { return window()->topFriendContent->ChildCount() > 0 && model().Friends()[0].build.next_now > 0; }));
    StepFrames(30);
    EXPECT_EQ(model().HelpsLeft(), 4);
    EXPECT_EQ(model().Friends()[0].build.next_now, progress + 1);
    EXPECT_EQ(Diamond(), diamonds + 20);

    // Deleted from the friends window.
    Tap(window()->selfTowerBtn);
    ASSERT_TRUE(RunUntil([] { return window()->friendBtn->node()->ActiveSelf(); }));
    OpenFriends();
    ASSERT_TRUE(RunUntil([&] { return Rows(f->content).size() == 1; }));
    Tap(ButtonOf(Rows(f->content)[0], "deleteFriendBtn"));
    ASSERT_TRUE(f->deleteFriendGo->ActiveSelf());
    EXPECT_EQ(f->deleteFriendNameTxt->text, "阿福");
    Tap(f->deleteBtn);
    ASSERT_TRUE(RunUntil([&] { return model().Friends().empty() && Rows(f->content).empty(); }));
    EXPECT_TRUE(f->noFriendMsgGo->ActiveSelf());
    EXPECT_FALSE(f->deleteFriendGo->ActiveSelf());
}

// A friend-data reply and a help's reply that cross on the way: the helps left are the server's
// and counted once, and friend data asked before a help that has landed since is asked again.
TEST_F(TowerTest, RepliesThatCrossAHelpNeitherCountItTwiceNorUndoIt) {
    HoldRequests();
    StartTower();
    auto friendData = [](int count, int nextNow, bool flag) {
        return nlohmann::json{{"code", 1},
                              {"data",
                               {{"count", count},
                                {"friends",
                                 {{{"id", 7},
                                   {"nick_name", "阿福"},
                                   {"avatar", 2},
                                   {"build_flag", flag},
                                   {"build", {{"floor", 3}, {"next_now", nextNow}, {"next_max", 3}}}}}}}}}
            .dump();
    };
    auto helped = [](int count, int nextNow) {
        return nlohmann::json{
            {"code", 1},
            {"data", {{"friend_id", 7}, {"floor", 3}, {"next_now", nextNow}, {"next_max", 3}, {"count", count}}}}
            .dump();
    };
    auto take = [&](const char* address) {
        for (auto it = held.begin(); it != held.end(); ++it)
            if (it->request.address == address) {
                auto reply = it->reply;
                held.erase(it);
                return reply;
            }
        return ServerPort::Reply{};
    };
    held.clear();
    tower().BuildTowerRequest(RequestState::FriendData);
    take("tower/friend")(friendData(5, 0, true));
    ASSERT_EQ(model().HelpsLeft(), 5);

    // The friend data left after the help but came back first: it has counted the help already.
    tower().BuildTowerRequest(RequestState::GetFriendBuildState);
    tower().HelpFriendRequest(7);
    auto data = take("tower/friend");
    auto help = take("friend/help");
    ASSERT_TRUE(data && help);
    data(friendData(4, 1, false));
    help(helped(4, 1));
    StepFrames(1);
    EXPECT_EQ(model().HelpsLeft(), 4);

    // The friend data left before the help and came back after it: it is asked again, not shown.
    tower().BuildTowerRequest(RequestState::GetFriendBuildState);
    tower().HelpFriendRequest(7);
    data = take("tower/friend");
    help = take("friend/help");
    ASSERT_TRUE(data && help);
    help(helped(3, 2));
    data(friendData(4, 1, true));
    StepFrames(1);
    EXPECT_EQ(model().HelpsLeft(), 3);
    EXPECT_FALSE(model().Friends()[0].build_flag);
    EXPECT_TRUE(take("tower/friend"));  // asked again
}

// Two applications answered before either reply came: each reply acts on its own row, in
// whatever order they arrive; an "already applied" refusal only drops the row it came for.
TEST_F(TowerTest, AnswersRepliedInReverseOrderEachActOnTheirOwnRow) {
    HoldRequests();
    StartTower();
    Framework::UIManager::Instance().ShowUIForms<UIFriend>();
    StepFrames(2);
    UIFriend* f = friendsWindow();
    ASSERT_NE(f, nullptr);
    f->FriendGoSetActive(FriendGo::Apply);
    const auto ok = std::optional<std::string>(R"({"code":1,"msg":""})");
    auto list = [&](int a, int b) {
        held.clear();
        friends().FriendRequest();
        ASSERT_EQ(held.size(), 1u);
        held[0].reply(nlohmann::json{{"code", 1},
                                     {"data",
                                      {{{"id", a}, {"nick_name", "A"}, {"remark", ""}, {"avatar", 0}},
                                       {{"id", b}, {"nick_name", "B"}, {"remark", ""}, {"avatar", 0}}}}}
                          .dump());
        held.clear();
        StepFrames(1);
        ASSERT_EQ(Rows(f->applyContent).size(), 2u);
    };
    auto answered = [&](int id) {
        for (const auto& h : held)
            if (h.request.method == "PUT" &&
                h.request.json->find("\"friend_id\":" + std::to_string(id)) != std::string::npos)
                return h.reply;
        return ServerPort::Reply{};
    };

    list(11, 12);
    auto rows = Rows(f->applyContent);
    Tap(ButtonOf(rows[0], "acceptedBtn"));
    Tap(ButtonOf(rows[1], "acceptedBtn"));
    answered(12)(ok);
    StepFrames(1);
    ASSERT_EQ(Rows(f->applyContent).size(), 1u);
    EXPECT_EQ(TextOf(Rows(f->applyContent)[0], "friendNameTxt"), "A");
    EXPECT_EQ(RedDotController::Instance().GetValue(friends().friendModel->_fullPath), 1);
    answered(11)(ok);
    StepFrames(1);
    EXPECT_TRUE(Rows(f->applyContent).empty());
    EXPECT_EQ(RedDotController::Instance().GetValue(friends().friendModel->_fullPath), 0);

    list(21, 22);
    rows = Rows(f->applyContent);
    Tap(ButtonOf(rows[0], "acceptedBtn"));
    Tap(ButtonOf(rows[1], "passBtn"));
    Tap(ButtonOf(rows[1], "acceptedBtn"));
    friends().friendModel->isAddFriend = true;  // the client's reading of 21's refusal
    answered(21)(std::nullopt);
    StepFrames(1);
    ASSERT_EQ(Rows(f->applyContent).size(), 1u);
    EXPECT_EQ(TextOf(Rows(f->applyContent)[0], "friendNameTxt"), "B");
    answered(22)(std::nullopt);  // no answer: not a success because of the earlier refusal
    StepFrames(1);
    EXPECT_EQ(Rows(f->applyContent).size(), 1u);
}

TEST_F(TowerTest, TheFlagPollKeepsOneTimerHoweverOftenTheTowerShows) {
    // The first ask: at once after 600 s away, else when 600 s have passed since start.
    struct Case {
        int away;
        double before, at;
    };
    for (const Case& c : {Case{600, 0, 0}, Case{100, 499, 501}}) {
        SCOPED_TRACE(c.away);
        HoldRequests();
        held.clear();
        Framework::SystemControl::Get<TimeSystem>()->GetPlayerTime().IntervalTime = c.away;
        StartTower();
        if (c.before > 0) StepSeconds(c.before);
        auto asks = [&] {
            return std::count_if(held.begin(), held.end(),
                                 [](const Held& h) { return h.request.address == "friend/flag"; });
        };
        EXPECT_EQ(asks(), c.away >= 600 ? 1 : 0);
        StepSeconds(c.at - c.before + 0.1);
        EXPECT_EQ(asks(), 1);
    }

    // Ten showings while the ask is on its way send no other; its reply arms the one timer.
    ServerPort::Reply pending;
    for (auto& h : held)
        if (h.request.address == "friend/flag") pending = h.reply;
    ASSERT_TRUE(pending);
    held.clear();
    for (int i = 0; i < 10; ++i) {
        Framework::UIManager::Instance().ShowUIForms<UIBuildTower>();
        StepFrames(1);
        Framework::UIManager::Instance().CloseUIForms<UIBuildTower>();
        StepFrames(1);
    }
    EXPECT_EQ(std::count_if(held.begin(), held.end(), [](const Held& h) { return h.request.address == "friend/flag"; }),
              0);
    EXPECT_TRUE(friends().FlagAskInFlight());
    pending(std::string(R"({"code":1,"msg":"","data":false})"));
    EXPECT_EQ(friends().LivePollTimers(), 1);

    // Answered at once from now on: every showing asks, and still one timer waits.
    AnswerFirst([](const ServerPort::Request& request, ServerPort::Reply& reply) {
        if (!IsTowerRequest(request)) return false;
        if (request.address == "friend/flag") reply(std::string(R"({"code":1,"msg":"","data":true})"));
        return true;
    });
    for (int i = 0; i < 10; ++i) {
        Framework::UIManager::Instance().ShowUIForms<UIBuildTower>();
        StepFrames(1);
        Framework::UIManager::Instance().CloseUIForms<UIBuildTower>();
        StepFrames(1);
    }
    EXPECT_FALSE(friends().FlagAskInFlight());
    EXPECT_EQ(friends().LivePollTimers(), 1);
    EXPECT_EQ(RedDotController::Instance().GetValue(friends().friendModel->_fullPath), 1);
}

TEST_F(TowerTest, AHelpsRewardIsKeptAcrossAQuitAndItsTitleSaysWhatItIsWorth) {
    StartTower();
    Framework::UIManager::Instance().PreloadUIForms<UIShowRewardsView>();
    tower().GetRewards();  // the step after the server counted the help
    StepFrames(3);
    ASSERT_TRUE(PopUpShown());
    auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
    EXPECT_EQ(view->titles.titleText->text, "帮好友盖楼成功 价值20钻石");
    ExpectKeptAcrossRestart({{1002, 20}}, nullptr, [](int n) { StepFrames(n); });
}

}  // namespace
}  // namespace Game::testing
