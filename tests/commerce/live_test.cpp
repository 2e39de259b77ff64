// The live stream over the e-commerce building and the in-process game server: the outcome (the
// guaranteed first lives, the bound above which a live always succeeds, the capped rate), the
// payout on success and after the recovery video, the start without a strategy, the comment
// layout, and a live run end to end through its windows, quit on its result and received once.
#include <gtest/gtest.h>

#include "commerce/live/live_controller.h"
#include "commerce/live/live_layout.h"
#include "commerce/live/ui_live.h"
#include "commerce/live/ui_live_preparation.h"
#include "commerce/live/ui_live_result.h"
#include "engine/sdk/rewarded_video.h"
#include "framework/localization.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/ads_switch_config.h"
#include "player/player_system.h"
#include "player/rewards/ui_item.h"
#include "player/text_format.h"
#include "tests/commerce/ecom_fixture.h"

namespace Game::testing {
namespace {

class LiveTest : public EComTest {
protected:
    void SetUp() override {
        EComTest::SetUp();
        risk_.id = 99;
        risk_.IncreaseRevenue = 1;
        risk_.failure = 0;
        risk_.RiskDegree.Min = risk_.RiskDegree.Max = 0.5f;
        Live().RiskTemplates.push_back(&risk_);
    }
    static LiveModel& Live() { return *LiveController::Instance().liveModel; }
    static std::map<int, Specialty>& Stock() {
        return Framework::SystemControl::Get<PlayerSystem>()->Player().SpecialtyItemDic;
    }
    // Stock of (price, count, purchase price) per kind.
    static void SetStock(std::initializer_list<std::array<int, 3>> items) {
        Stock().clear();
        int id = 11015;
        for (const auto& [price, num, cost] : items) {
            Specialty s(id, num);
            s.Price = TokenNum(price);
            s.PurchasePrice = TokenNum(cost);
            Stock()[id++] = s;
        }
    }
    static TokenNum Gdp() { return Framework::SystemControl::Get<PlayerSystem>()->GetGdp(); }
    static bool Shown(std::string_view name) {
        auto* w = Framework::UIManager::Instance().FindLoaded(std::string(name));
        return w && w->node()->ActiveInHierarchy();
    }

    TolvaneConfig::RiskDefine risk_;
};

TEST_F(LiveTest, TheFirstLivesSucceedWhateverTheDrawAndTheCountSurvivesARestart) {
    auto& live = Live();
    live.liveNumDefine = 2;
    live.liveNumStorage = 0;
    live.curRiskId = risk_.id;
    live.CurRiskValue = 0;  // never succeeds by the draw
    SetStock({{10, 1, 5}});
    for (int i = 0; i < 2; ++i) {
        live.CalculateSpecialtyGold(Stock(), 0.0f);
        EXPECT_TRUE(live.pending.liveResult) << i;
    }
    EXPECT_EQ(live.liveNumStorage, 2);
    live.hasPending = false;
    LiveController::Instance().SaveData();
    LiveController::Instance().LoadData();
    EXPECT_EQ(Live().liveNumStorage, 2);
    Live().RiskTemplates.push_back(&risk_);
    Live().curRiskId = risk_.id;
    Live().CurRiskValue = 0;
    Live().CalculateSpecialtyGold(Stock(), 0.0f);
    EXPECT_FALSE(Live().pending.liveResult);
}

TEST_F(LiveTest, TheDrawTheBoundAndTheCapOfTheRate) {
    auto& live = Live();
    live.liveNumStorage = live.liveNumDefine;
    live.curRiskId = risk_.id;
    live.reduceProbability = 0.1f;
    live.successRate = 0.8f;
    SetStock({{10, 1, 5}});
    struct Case {
        float rate, draw;
        bool success;
    };
    for (const Case c : {Case{0.1f, 0.0f, false}, Case{0.5f, 0.39f, true}, Case{0.5f, 0.41f, false},
                         Case{0.8f, 0.75f, false}, Case{0.81f, 0.99f, true}, Case{1.0f, 1.0f, true}}) {
        live.CurRiskValue = c.rate;
        live.CalculateSpecialtyGold(Stock(), c.draw);
        EXPECT_EQ(live.pending.liveResult, c.success) << c.rate << " " << c.draw;
    }
    live.CurRiskValue = 0.95f;
    EXPECT_FLOAT_EQ(live.ReduceRisk(0.1f), 1.0f);
    EXPECT_FLOAT_EQ(live.ReduceRisk(0.1f), 1.0f);
}

TEST_F(LiveTest, SuccessPaysTheLiftedValueAndGdpAndTheRecoveryVideoPaysTheCost) {
    auto& live = Live();
    live.liveNumStorage = live.liveNumDefine;
    live.goldToGdp = 10;
    live.curRiskId = risk_.id;
    live.CurRiskValue = 0;
    live.successRate = 2;  // no live succeeds by the bound
    SetStock({{10, 3, 4}, {5, 4, 2}});
    // Success: (10 x 3 + 5 x 4) x (0 + 1 + 1) = 100 gold and 10 GDP.
    live.CurRiskValue = 1;
    live.reduceProbability = 0;
    EXPECT_EQ(live.CalculateSpecialtyGold(Stock(), 0.0f), TokenNum(100).TokenCountText());
    SetGold("0");
    const TokenNum gdp = Gdp();
    ASSERT_TRUE(LiveController::Instance().Receive(false));
    EXPECT_EQ(GoldAmount(), TokenNum(100));
    EXPECT_EQ(Gdp(), gdp + TokenNum(10));
    EXPECT_TRUE(Stock().empty());
    EXPECT_FALSE(LiveController::Instance().Receive(false));  // paid once

    // Failure with a share of 0: the loss is the full cost 4 x 3 + 2 x 4 = 20, paid by the video.
    SetStock({{10, 3, 4}, {5, 4, 2}});
    live.CurRiskValue = 0;
    EXPECT_EQ(live.CalculateSpecialtyGold(Stock(), 0.99f), TokenNum(20).TokenCountText());
    SetGold("0");
    ASSERT_TRUE(LiveController::Instance().Receive(true));
    EXPECT_EQ(GoldAmount(), TokenNum(20));
    EXPECT_EQ(Gdp(), gdp + TokenNum(10));  // a failure pays no GDP
}

TEST_F(LiveTest, ReceivingAResultTakesOnlyWhatThatLiveSoldFromTheStock) {
    auto& live = Live();
    live.liveNumStorage = live.liveNumDefine;
    live.curRiskId = risk_.id;
    live.CurRiskValue = 1;
    SetStock({{10, 3, 4}});
    live.CalculateSpecialtyGold(Stock(), 0.0f);
    // Bought after the live ended, before its result was received.
    Stock()[11015].Num += 2;
    Specialty later(11016, 5);
    later.Price = TokenNum(7);
    Stock()[11016] = later;
    ASSERT_TRUE(LiveController::Instance().Receive(false));
    ASSERT_EQ(Stock().count(11015), 1u);
    EXPECT_EQ(Stock()[11015].Num, 2);
    ASSERT_EQ(Stock().count(11016), 1u);
    EXPECT_EQ(Stock()[11016].Num, 5);
}

TEST_F(LiveTest, StartingWithoutAStrategyIsRefusedAndSpendsNoLife) {
    Live().curRiskId = -1;
    EXPECT_FALSE(LiveController::Instance().StartLive());
    EXPECT_FALSE(Live().running);
    StepSeconds(1);
    Model().GetLiveTimes();
    WaitForLives(3);
}

TEST_F(LiveTest, ALiveStartsOnlyWhenTheServerGrantsItsSpend) {
    SetStock({{10, 3, 4}});
    // The day's lives are gone on the server already.
    for (int k = 0; k < 3; ++k) {
        bool done = false;
        Model().SpendLive([&](bool) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    auto& control = LiveController::Instance();
    control.OpenPreparation();
    StepFrames(2);
    Tap(control.uiLivePreparation.Get()->startLiveBtn);
    Tap(control.uiLivePreparation.Get()->startLiveBtn);  // one start on its way at a time
    ASSERT_TRUE(RunUntil([&] { return !control.Starting(); }));
    StepFrames(2);
    EXPECT_FALSE(Live().running);
    EXPECT_FALSE(Shown("UILive"));
    EXPECT_TRUE(Shown("UILivePreparation"));
    EXPECT_EQ(Model().LiveTimes, 0);
}

TEST(LiveCommentLayoutTest, BreaksFollowTheLineLengthAndLongNamesStayInside) {
    struct Case {
        std::u16string name, content, broken;
    };
    const std::u16string twenty = u"一二三四五六七八九十一二三四五六七八九十";
    const std::u16string twentyTwo = twenty + u"甲乙";
    for (const Case& c :
         {Case{u"小王", twenty, u"一二三四五六七八九\n十一二三四五六七八九十"},
          Case{u"小王", twentyTwo, u"一二三四五六七八九\n十一二三四五六七八九十甲\n乙"}, Case{u"小", u"短", u"短"},
          // A name of a whole line or more: the comment starts on the next line.
          Case{u"一二三四五六七八九十一二三", u"好", u"\n好"},
          // A line never starts with closing punctuation: the character before goes down with it,
          // and a line left too long by that gets a break of its own.
          Case{u"城里来的游客", u"主播好漂亮！", u"主播好漂\n亮！"},
          Case{u"小王", u"一二三四五六七八九，一二三四五六七八九十甲",
               u"一二三四五六七八\n九，一二三四五六七八九十\n甲"}}) {
        EXPECT_EQ(BreakComment(c.name, c.content, 12), c.broken);
    }
    EXPECT_EQ(CommentRichText("A", "b", "#ff0000", "#ffffff", 12),
              "<color=#ff0000>A  </color><color=#ffffff>b</color>");
}

TEST_F(LiveTest, ALiveRunsThroughItsWindowsAndItsResultIsReceivedOnceEvenAfterAQuit) {
    SetStock({{10, 3, 4}, {5, 4, 2}});
    auto& control = LiveController::Instance();
    control.OpenPreparation();
    StepFrames(2);
    auto* prep = control.uiLivePreparation.Get();
    ASSERT_NE(prep, nullptr);
    EXPECT_NE(Live().curRiskId, -1);  // the default strategy is chosen as it shows
    ASSERT_TRUE(prep->startLiveBtn->IsClickable());
    Tap(prep->startLiveBtn);
    EXPECT_FALSE(Live().running);  // not before the server granted the spend
    ASSERT_TRUE(RunUntil([] { return Live().running; }));
    StepFrames(2);
    ASSERT_TRUE(Shown("UILive"));
    EXPECT_FALSE(Shown("UILivePreparation"));
    auto* live = control.uiLive.Get();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->CarouselCount(), 2);
    WaitForLives(2);  // one life spent at the start
    StepSeconds(Live().liveTime / 2.0);
    EXPECT_GT(live->CommentCount(), 0);
    EXPECT_LT(std::stoi(live->timeTxt->text), Live().liveTime);
    StepSeconds(Live().liveTime / 2.0 + 2);
    ASSERT_TRUE(Shown("UILiveResult"));
    EXPECT_FALSE(Shown("UILive"));
    EXPECT_EQ(Stock().size(), 2u);  // the goods leave only with the payout

    // Quit on the result: the next start offers the same result, and nothing is lost.
    const bool success = Live().pending.liveResult;
    const TokenNum gold = Live().pending.curGold;
    Framework::UIManager::Instance().CloseUIForms("UILiveResult");
    control.SaveData();
    control.LoadData();
    ASSERT_TRUE(Live().hasPending);
    EXPECT_EQ(Live().pending.curGold, gold);
    control.OpenPreparation();
    StepFrames(2);
    ASSERT_TRUE(Shown("UILiveResult"));
    EXPECT_FALSE(Shown("UILivePreparation"));
    auto* result = dynamic_cast<UILiveResult*>(Framework::UIManager::Instance().FindLoaded("UILiveResult"));
    ASSERT_NE(result, nullptr);
    SetGold("0");
    auto* receive = success ? result->successReceiveBtn : result->failureReceiveBtn;
    Tap(receive);
    Tap(receive);
    StepFrames(2);
    EXPECT_EQ(GoldAmount(), gold);
    EXPECT_TRUE(Stock().empty());
    EXPECT_FALSE(Live().hasPending);
    EXPECT_EQ(Live().curRiskId, -1);
    EXPECT_FALSE(Shown("UILiveResult"));
}

TEST_F(LiveTest, ALiveCutShortByAQuitIsSettledAtTheNextStartAndReceivedOnce) {
    SetStock({{10, 3, 4}, {5, 4, 2}});
    auto& control = LiveController::Instance();
    control.OpenPreparation();
    StepFrames(2);
    auto* prep = control.uiLivePreparation.Get();
    ASSERT_NE(prep, nullptr);
    Tap(prep->startLiveBtn);
    ASSERT_TRUE(RunUntil([] { return Live().running; }));
    WaitForLives(2);  // the server counted the spend
    StepSeconds(Live().liveTime / 2.0);
    std::map<int, TokenNum> prices;
    for (const auto& [id, item] : Stock()) prices[id] = item.Price;
    // The quit mid-live: the live window goes, every save is written; then the next start.
    Framework::UIManager::Instance().CloseUIForms("UILive");
    control.SaveData();
    for (auto& [id, item] : Stock()) item.Price = TokenNum(0);  // prices are not saved
    control.LoadData();
    ASSERT_TRUE(Live().hasPending) << "the spent live has no outcome";
    EXPECT_FALSE(Live().running);
    const LivePending settled = Live().pending;
    EXPECT_EQ(settled.sold, (std::map<int, int>{{11015, 3}, {11016, 4}}));
    if (settled.liveResult) {
        TokenNum worth(0);
        for (const auto& [id, num] : settled.sold) worth = worth + prices[id] * num;
        EXPECT_GE(settled.curGold, worth) << "sold at the prices the live started with";
    }

    // Offered by the live button, received once; the next start offers nothing more.
    control.OpenPreparation();
    StepFrames(2);
    auto* result = dynamic_cast<UILiveResult*>(Framework::UIManager::Instance().FindLoaded("UILiveResult"));
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Shown("UILiveResult"));
    SetGold("0");
    auto* receive = settled.liveResult ? result->successReceiveBtn : result->failureReceiveBtn;
    Tap(receive);
    Tap(receive);
    StepFrames(2);
    EXPECT_EQ(GoldAmount(), settled.curGold);
    EXPECT_TRUE(Stock().empty());
    control.SaveData();
    control.LoadData();
    EXPECT_FALSE(Live().hasPending);
    EXPECT_EQ(GoldAmount(), settled.curGold);
}

TEST_F(LiveTest, TheResultListsWhatItPaysAndAForcedVideoFallsBackToThePlainReceive) {
    auto& control = LiveController::Instance();
    auto& live = Live();
    live.liveNumStorage = live.liveNumDefine;
    live.curRiskId = risk_.id;
    live.reduceProbability = 0;
    live.goldToGdp = 10;
    TolvaneConfig::RewardItem tricycle, car;
    tricycle.ItemID = 6001;
    tricycle.ItemNumber = 2;
    car.ItemID = 6002;
    car.ItemNumber = 1;
    risk_.PropReward = {tricycle, car};
    risk_.PropRewardNum = 2;
    auto result = [] {
        return dynamic_cast<UILiveResult*>(Framework::UIManager::Instance().FindLoaded("UILiveResult"));
    };
    auto goldCell = [&]() -> UIItem* {
        auto* content = result()->scrollView->content.Get();
        for (int i = 0; i < content->ChildCount(); ++i)
            if (auto* item = content->Child(i)->GetComponent<UIItem>();
                item && content->Child(i)->ActiveSelf() && item->Data.ItemID == UILiveResult::kGoldItem)
                return item;
        return nullptr;
    };

    // Success: gold, GDP and both props, in that order, each paid once.
    SetStock({{10, 3, 4}, {5, 4, 2}});
    live.CurRiskValue = 1;
    live.CalculateSpecialtyGold(Stock(), 0.0f);
    control.OpenPreparation();
    StepFrames(2);
    ASSERT_NE(result(), nullptr);
    ASSERT_EQ(result()->rewards.size(), 4u);
    EXPECT_EQ(result()->rewards[0].ItemID, UILiveResult::kGoldItem);
    EXPECT_EQ(result()->rewards[1].ItemID, UILiveResult::kGdpItem);
    EXPECT_EQ(result()->scrollView->ItemCount(), 4);
    ASSERT_NE(goldCell(), nullptr);
    EXPECT_EQ(goldCell()->numberTxt->text, TokenNum(100).TokenCountText());
    EXPECT_FALSE(result()->addsReceiveBtn->node()->ActiveInHierarchy());
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    const int tricycles = player->GetItemNumById(6001);
    Tap(result()->successReceiveBtn);
    EXPECT_EQ(player->GetItemNumById(6001), tricycles + 2);

    // Failure with the forced video: half the value still comes in (7 of 14), the loss is 13.
    // The receive button plays the video; closed early, it turns back into the plain receive,
    // which pays the 7 only.
    auto& switches = AdsSwitchConfig::switchData();
    if (!switches) switches.emplace();
    switches->data.switches["SwitchForce"] = 1.0f;
    risk_.failure = 50;
    SetStock({{2, 3, 4}, {2, 4, 2}});
    live.CurRiskValue = 0;
    live.curRiskId = risk_.id;  // receiving cleared it
    live.CalculateSpecialtyGold(Stock(), 0.99f);
    control.OpenPreparation();
    StepFrames(2);
    ASSERT_EQ(result()->rewards.size(), 1u);
    ASSERT_NE(goldCell(), nullptr);
    EXPECT_EQ(goldCell()->numberTxt->text,
              FormatText(Framework::Localization::Get("LiveFailureColorStart"), {TokenNum(13).TokenCountText()}));
    EXPECT_TRUE(result()->addsReceiveBtn->node()->ActiveInHierarchy());
    SetGold("0");
    engine::sdk::RewardedVideo::Script().viewer = engine::sdk::RewardedVideo::VideoScript::Viewer::CloseEarly;
    Tap(result()->failureReceiveBtn);
    StepSeconds(engine::sdk::RewardedVideo::Script().loadDelaySeconds +
                engine::sdk::RewardedVideo::Script().closeAfterSeconds + 1);
    EXPECT_TRUE(Live().hasPending);  // nothing paid by a skipped video
    ASSERT_TRUE(result()->failureReceiveBtn->IsClickable());
    Tap(result()->failureReceiveBtn);
    StepFrames(2);
    EXPECT_EQ(GoldAmount(), TokenNum(7));
    EXPECT_FALSE(Live().hasPending);

    // The same failure with the video watched pays the whole cost, 20.
    SetStock({{2, 3, 4}, {2, 4, 2}});
    live.curRiskId = risk_.id;
    live.CalculateSpecialtyGold(Stock(), 0.99f);
    control.OpenPreparation();
    StepFrames(2);
    SetGold("0");
    engine::sdk::RewardedVideo::Script().viewer = engine::sdk::RewardedVideo::VideoScript::Viewer::WatchToEnd;
    Tap(result()->failureReceiveBtn);
    Tap(result()->failureReceiveBtn);
    StepSeconds(engine::sdk::RewardedVideo::Script().loadDelaySeconds +
                engine::sdk::RewardedVideo::Script().videoSeconds + 1);
    EXPECT_EQ(GoldAmount(), TokenNum(20));
    EXPECT_TRUE(Stock().empty());
    // Both videos reported their begin, only the watched one its end.
    ASSERT_TRUE(WaitForPosts("ads", 1014, 1));
    ASSERT_TRUE(WaitForPosts("ads", 1013, 2));
    EXPECT_EQ(Posted("ads", 1013), 2);
    EXPECT_EQ(Posted("ads", 1014), 1);
}

}  // namespace
}  // namespace Game::testing
