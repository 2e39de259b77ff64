// The e-commerce rules over the village and the game server: offers from the owned product
// buildings, discounts only from the building level on, the forced quotation of the redraw video,
// one stock store for bought and granted units, purchases that check before they spend, the
// capacity bonus across a restart, and the lives left as the server tells them.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/event_center.h"
#include "framework/system_control.h"
#include "framework/timer.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "player/time_system.h"
#include "tests/commerce/ecom_fixture.h"
#include "village/building_controller.h"
#include "village/building_model.h"

namespace Game::testing {
namespace {

using TolvaneConfig::DiscountType;
using TolvaneConfig::MarketQuotationDefine;
using TolvaneConfig::MarketType;

using EComModelTest = EComTest;

constexpr int kWheat = 11015, kApple = 11016;  // the specialties of the two first stages

MarketQuotationDefine Row(DiscountType discount, MarketType market, float rate, float probability) {
    MarketQuotationDefine row{};
    row.DiscountMark =
        market == MarketType::Normal ? TolvaneConfig::MarketMark::SpecMark : TolvaneConfig::MarketMark::QuotationMark;
    row.SpecDisType = discount;
    row.MarketDisType = market;
    row.DiscountRate = rate;
    row.Probability = probability;
    return row;
}

Specialty Offer(int id, int price) {
    Specialty offer(id, 0);
    offer.Price = TokenNum(price);
    return offer;
}

TEST_F(EComModelTest, OffersComeFromTheOwnedBuildingsAndAreDiscountedOnlyFromTheBuildingLevel) {
    const auto cut = Row(DiscountType::Discount_0, MarketType::Normal, 0.25f, 1.0f);
    auto& model = Model();
    model.specMqDefines = {&cut};
    auto& building = *BuildingController::Instance().eComBuildingModel;
    ASSERT_EQ(model.EcomGeneralDefine()->Int_Arg1, 2);

    model.StartSpecRefreshTimer();
    ASSERT_EQ(model.specialties.size(), 2u);
    std::vector<int> ids;
    for (const auto& o : model.specialties) {
        ids.push_back(o.ID);
        EXPECT_EQ(o.DiscountTag, DiscountType::Normal);  // level 1 is below the discount level
        EXPECT_EQ(o.Price.TokenCountText(), TokenNum(o.ID == kWheat ? 40 : 150).TokenCountText());
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{kWheat, kApple}));

    // At the level the one chosen row marks one offer down; the other keeps the table price.
    building.level = 2;
    model.RandomSpec(false, false);
    int discounted = 0;
    for (const auto& o : model.specialties) {
        if (o.DiscountTag != DiscountType::Discount_0) continue;
        ++discounted;
        EXPECT_EQ(o.Price.TokenCountText(), TokenNum(o.ID == kWheat ? 32 : 120).TokenCountText());
    }
    EXPECT_EQ(discounted, 1);
}

TEST_F(EComModelTest, TheMarketsCycleRunsOnAcrossARestart) {
    auto& model = Model();
    model.StartSpecRefreshTimer();
    ASSERT_NE(model.refreshTimer, nullptr);
    const float full = model.refreshTimer->GetTimeRemaining();
    StepSeconds(40);
    // A new start (the timer gone with the old run) picks the cycle up where it was.
    Framework::Timer::Cancel(model.refreshTimer);
    model.refreshTimer.reset();
    model.StartSpecRefreshTimer();
    ASSERT_NE(model.refreshTimer, nullptr);
    EXPECT_NEAR(model.refreshTimer->GetTimeRemaining(), full - 40, 1.5);
    // Its end redraws and starts a full cycle.
    StepSeconds(full - 40 + 1);
    ASSERT_NE(model.refreshTimer, nullptr);
    EXPECT_NEAR(model.refreshTimer->GetTimeRemaining(), full - 1, 1.5);
}

TEST_F(EComModelTest, TheRedrawVideoAlwaysQuotesAndPricesTheStockByTheFirstRowOfItsKind) {
    const auto rise = Row(DiscountType::Normal, MarketType::Rise_0, 0.125f, 0);
    const auto hot = Row(DiscountType::Normal, MarketType::Rise_1, 0.3f, 0);
    auto& model = Model();
    model.marketMqDedines = {&rise, &hot};
    model.marketSpecNum = {1, 2};  // one quoted offer
    Framework::SystemControl::Get<StagePropertySystem>()->AddItem(kWheat, 3);
    Framework::SystemControl::Get<StagePropertySystem>()->AddItem(kApple, 3);
    model.StartSpecRefreshTimer();
    model.ResetSpecRefreshTimer();  // the video's redraw
    ASSERT_EQ(model.MarketSpecDic.size(), 1u);
    const auto [id, row] = model.MarketSpecDic.front();
    EXPECT_EQ(row, &hot);  // the one quoted offer carries the second market row
    auto& stock = Framework::SystemControl::Get<PlayerSystem>()->Player().SpecialtyItemDic;
    EXPECT_EQ(stock.at(id).MarketTag, MarketType::Rise_1);
    const int sell = id == kWheat ? 52 : 195;
    EXPECT_FLOAT_EQ(stock.at(id).Price.tokenValue, sell * 1.3f);
    const int other = id == kWheat ? kApple : kWheat;
    EXPECT_EQ(stock.at(other).MarketTag, MarketType::Normal);
    const std::string name = id == kWheat ? "新麦面" : "红富士苹果";
    EXPECT_EQ(model.marketText.rfind("1.<color=#FF8A00>" + name + "</color>供不应求，售价", 0), 0u) << model.marketText;
}

TEST_F(EComModelTest, BoughtAndGrantedUnitsShareOneEntryAndARefusalChangesNothing) {
    auto& model = Model();
    SetGold("1000");
    ASSERT_EQ(model.GetCurWhTotalCapacity(), 50);
    ASSERT_TRUE(EComController::Instance().Purchase(Offer(kWheat, 20), 5));
    ASSERT_TRUE(EComController::Instance().Purchase(Offer(kWheat, 10), 5));
    auto& held = Framework::SystemControl::Get<PlayerSystem>()->Player().SpecialtyItemDic.at(kWheat);
    EXPECT_EQ(held.Num, 10);
    EXPECT_EQ(held.PurchasePrice.TokenCountText(), "15");
    EXPECT_EQ(GoldAmount().TokenCountText(), "850");

    // A granted unit joins the entry at the table price (40) and counts against the capacity.
    Framework::SystemControl::Get<StagePropertySystem>()->AddItem(kWheat, 10);
    EXPECT_EQ(Held(kWheat), 20);
    EXPECT_FLOAT_EQ(held.PurchasePrice.tokenValue, 27.5f);
    EXPECT_EQ(model.GetCurWhBalance(), 30);

    struct Refusal {
        const char* what;
        const char* gold;
        int count;
    };
    for (const auto& r :
         {Refusal{"does not fit", "1Z", 31}, Refusal{"gold short", "59", 6}, Refusal{"none", "1Z", 0}}) {
        SetGold(r.gold);
        const TokenNum before = GoldAmount();
        EXPECT_FALSE(EComController::Instance().Purchase(Offer(kApple, 10), r.count)) << r.what;
        EXPECT_EQ(GoldAmount(), before) << r.what;
        EXPECT_EQ(Held(kApple), 0) << r.what;
    }
    EXPECT_EQ(model.whCapacity(), 20);
}

TEST_F(EComModelTest, TheCapacityBonusRaisesTheTotalOnceAndSurvivesARestart) {
    auto& model = Model();
    model.StartLiftTimer(model.adsLiftTime);
    EXPECT_EQ(model.GetCurWhTotalCapacity(), 75);  // 1.5 x 50
    StepSeconds(100);
    model.StartLiftTimer(model.adsLiftTime);  // a second video restarts the bonus, no higher
    EXPECT_EQ(model.GetCurWhTotalCapacity(), 75);
    EXPECT_EQ(model.GetCurLiftTime(), 1800);
    StepSeconds(200);

    // A restart keeps what the clock saved; the next model picks the bonus up from it.
    auto& buffs = Framework::SystemControl::Get<TimeSystem>()->GetBuffTime();
    buffs.TimerToTimeBuff();
    EComController::Instance().Init();
    WaitForLives(3);
    EXPECT_EQ(Model().GetCurWhTotalCapacity(), 75);
    EXPECT_NEAR(Model().GetCurLiftTime(), 1600, 1);
    StepSeconds(1601);
    EXPECT_EQ(Model().GetCurWhTotalCapacity(), 50);
    EXPECT_EQ(Model().GetCurLiftTime(), 0);
}

TEST_F(EComModelTest, TheLivesLeftFallPerLiveAndComeBackTheNextServerDay) {
    auto& model = Model();
    EXPECT_EQ(model._liveNumLeftTime, 0);
    EXPECT_EQ(model.ResumeLiveNumTimer, nullptr);
    model.RefreshLiveTimes(false);  // a live starts
    WaitForLives(2);
    EXPECT_GT(model._liveNumLeftTime, 0);
    ASSERT_NE(model.ResumeLiveNumTimer, nullptr);  // the countdown to the day's turn
    model.RefreshLiveTimes(false);
    WaitForLives(1);
    MoveServerDays(1);
    model.GetLiveTimes();
    WaitForLives(3);
    EXPECT_EQ(model._liveNumLeftTime, 0);
}

TEST_F(EComModelTest, AReplyWithoutSuccessOrDataCountsAsNoLivesAndNoCountdown) {
    auto& model = Model();
    for (const char* body :
         {R"({"code":0,"msg":"x","data":{"times":5,"next":60}})", R"({"code":1,"msg":""})", "not json"}) {
        model.UpdateLiveTimes(std::string(body));
        StepFrames(2);
        EXPECT_EQ(model.LiveTimes, 0) << body;
        EXPECT_EQ(model.ResumeLiveNumTimer, nullptr) << body;
    }
    model.UpdateLiveTimes(std::string(R"({"code":1,"msg":"","data":{"times":0,"next":3600}})"));
    StepFrames(2);
    ASSERT_NE(model.ResumeLiveNumTimer, nullptr);
    EXPECT_NEAR(model.ResumeLiveNumTimer->GetTimeRemaining(), 3600, 1);
}

}  // namespace
}  // namespace Game::testing
