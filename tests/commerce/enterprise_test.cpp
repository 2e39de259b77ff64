// Enterprises: production over their time, the save and the offline catch-up, speed-ups by
// video, settlement against the price with the enterprise charm's bonus, and candidates.
#include <gtest/gtest.h>

#include "engine/sdk/rewarded_video.h"
#include "framework/data_store.h"
#include "framework/event_center.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui_spvsr_detail.h"
#include "tests/commerce/merchants_fixture.h"
#include "tests/support/charms.h"
#include "village/building_controller.h"
#include "village/committee_model.h"

namespace Game::testing {
namespace {

class EnterpriseTest : public MerchantsTest {
protected:
    void SetUp() override {
        MerchantsTest::SetUp();
        FoundMerchants();
    }
    Enterprise& Own(int entId, std::string_view price) {
        Control().BiddingAddEnterprise(entId, TokenNum(price));
        return *Model().GetEnterpriseByID(entId);
    }
};

TEST_F(EnterpriseTest, TheMerchantsModelRoundTripsAndOfflineSecondsCountOnce) {
    Enterprise& a = Own(1, "2W");
    Enterprise& b = Own(2, "3W");
    StepSeconds(10.5);
    EXPECT_EQ(a.time, 3600 - 10);
    EXPECT_TRUE(Same(a.createGoldToken, PerSecond(1) * 10));
    --Model().acceleratedAdsNum;
    a.time = 100;  // as if the enterprise had been producing for a while
    b.time = 5000;
    const TokenNum goldB = b.createGoldToken;
    RestartMerchants(250);
    ASSERT_NE(Control().uiMerchantsModel, nullptr);  // the village brought the building back
    ASSERT_EQ(Model().enterpriseList.size(), 2u);
    EXPECT_EQ(Model().acceleratedAdsNum, 2);
    Enterprise& a2 = *Model().enterpriseList[0];
    Enterprise& b2 = *Model().enterpriseList[1];
    EXPECT_EQ(a2.entId, 1);
    EXPECT_EQ(a2.cost, TokenNum("2W"));
    // 100 s were left of 250 offline: settleable, with 100 s of output added.
    EXPECT_TRUE(a2.IsSettle);
    EXPECT_TRUE(Same(a2.createGoldToken, PerSecond(1) * 10 + PerSecond(1) * 100));
    EXPECT_EQ(b2.time, 5000 - 250);
    EXPECT_FALSE(b2.IsSettle);
    EXPECT_TRUE(Same(b2.createGoldToken, goldB + PerSecond(2) * 250));
}

// The candidates' refresh and an enterprise's production run on timers that call into their model:
// when the model goes (the building is taken down, the game resets) they go with it.
TEST_F(EnterpriseTest, TheModelsTimersEndWithTheModel) {
    Enterprise& a = Own(1, "2W");
    Model().refreshEntTime = 1;
    Model().StartTimer();
    auto refresh = Model().refreshEntTimer;
    auto production = a.timer;
    ASSERT_TRUE(refresh && !refresh->isDone());
    ASSERT_TRUE(production && !production->isDone());
    Control().uiMerchantsModel.reset();
    StepSeconds(4);
    EXPECT_TRUE(refresh->isCancelled());
    EXPECT_TRUE(production->isCancelled());
}

TEST_F(EnterpriseTest, ASpeedUpAddsTheSkippedSecondsAtOnceAndUsesOneDailyCount) {
    Enterprise& e = Own(3, "1W");
    e.AccelerateTime(3600 - 30);  // 30 s left
    const TokenNum before = e.createGoldToken;
    e.AccelerateTime(Model().accelerateTime);
    EXPECT_TRUE(Same(e.createGoldToken, before + PerSecond(3) * 30));  // at once
    EXPECT_FALSE(e.IsSettle);
    StepFrames(2);  // then it completes, with its completion tick
    EXPECT_TRUE(e.IsSettle);
    EXPECT_TRUE(Same(e.createGoldToken, before + PerSecond(3) * 30 + PerSecond(3)));

    // By video: one daily count, then the callback.
    LoadAd();
    Enterprise& f = Own(4, "1W");
    const int count = Model().acceleratedAdsNum;
    bool called = false;
    Control().EnterpriseAccelerateAds(&f, [&] { called = true; });
    StepSeconds(engine::sdk::RewardedVideo::Script().videoSeconds + 0.5);
    ASSERT_TRUE(called);
    EXPECT_EQ(Model().acceleratedAdsNum, count - 1);
    EXPECT_LE(f.time, 5400 - Model().accelerateTime);

    // None left today: a toast and no video.
    Model().acceleratedAdsNum = 0;
    called = false;
    Control().EnterpriseAccelerateAds(&f, [&] { called = true; });
    StepSeconds(engine::sdk::RewardedVideo::Script().videoSeconds + 0.5);
    EXPECT_FALSE(called);
    EXPECT_EQ(toasts.back(), "今日加速次数已用尽！");
    // A new day gives the day's count back.
    Framework::EventCenter::Broadcast(Framework::EventMsgType::NextDayNotify);
    EXPECT_EQ(Model().acceleratedAdsNum, Model().acceleratedAdsNumConfig);
}

TEST_F(EnterpriseTest, SettlementPaysProducedMinusPriceTimesTheCharmAndALossIsFlooredAtZero) {
    struct Case {
        const char* name;
        const char* produced;
        const char* price;
        float reward;
        const char* goldBefore;
        const char* goldAfter;
    };
    const Case cases[] = {
        {"a gain, doubled by the charm", "10W", "4W", 2.0f, "1W", "13W"},
        {"a gain without the charm", "10W", "4W", 1.0f, "1W", "7W"},
        {"a loss the wallet covers", "4W", "10W", 2.0f, "8W", "2W"},
        {"a loss larger than the wallet", "4W", "10W", 1.0f, "1W", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ClaimCharm(kEnterpriseRune, c.reward);
        SetGold(c.goldBefore);
        Enterprise& e = Own(5, c.price);
        e.createGoldToken = TokenNum(std::string_view(c.produced));
        e.CalculateRelatedBenefits();
        Control().EntSettleAccounts(5);
        EXPECT_EQ(Gold(), TokenNum(std::string_view(c.goldAfter))) << Gold().TokenCountText();
        EXPECT_FALSE(Model().IsHaveEnterprise(5));
    }
}

TEST_F(EnterpriseTest, ASeatedSupervisorSpeedsProductionAndIsFreedBySettlement) {
    SupervisorController::Instance().AddPieceToSupervisor(2, 10);  // owned
    auto& s = Spvsr(2);
    ASSERT_TRUE(s.Owned());
    Enterprise& e = Own(6, "1W");
    UISpvsrDetailController::Instance().SetSpvsrToEnterprise(6, 2);
    EXPECT_EQ(e.supId, 2);
    EXPECT_EQ(s.EnterpriseID, 6);
    EXPECT_FLOAT_EQ(e.goldOutImpactFactor, 1 + s.EnterpriseAddition());
    const TokenNum before = e.createGoldToken;
    StepSeconds(1.05);
    EXPECT_TRUE(Same(e.createGoldToken, before + PerSecond(6) * e.goldOutImpactFactor));
    e.CalculateRelatedBenefits();
    Control().EntSettleAccounts(6);
    EXPECT_EQ(s.EnterpriseID, -1);
}

TEST_F(EnterpriseTest, CandidatesAreTheBuildingsEnterprisesNotOwnedAndUpgradesMarkTheNewOnes) {
    for (int id : {1, 2}) Own(id, "1W");
    for (int i = 0; i < 20; ++i) {
        Model().RandomEnterprise();
        EXPECT_EQ(Model().randomEntId, 3);  // rank 1 hosts 1, 2 and 3
    }
    Own(3, "1W");
    Model().RandomEnterprise();
    EXPECT_EQ(Model().randomEntId, -1);
    EXPECT_FALSE(Model().IsCanInvestment());

    SetGold("1000Y");
    SetGdp("1000Y");
    BuildingController::Instance().committeeModel->level = 10;
    ASSERT_TRUE(BuildingController::Instance().BuildUpgrade(40001));
    EXPECT_EQ((std::vector<int>{4, 5}), Model().updateEntIDList);
    Model().AdsRefreshEnterprise();
    EXPECT_EQ(Model().randomEntId, 5);  // the video offers the best one left
}

}  // namespace
}  // namespace Game::testing
