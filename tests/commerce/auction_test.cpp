// The auction against the computer bidders, on the real auction window: one step per bid up to
// the drawn ceiling, the player's bid and the countdown, the surprise counter-call, kicks and
// giving up. The random source is seeded and the lines' voice lengths come from the fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "commerce/merchants/auction_success_view.h"
#include "commerce/merchants/ui_auction_view.h"
#include "engine/ui/skeleton_graphic.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "tests/commerce/merchants_fixture.h"
#include "tests/support/charms.h"

namespace Game::testing {
namespace {

constexpr int kEnt = 2;
constexpr double kLine = 1.7;  // a line without voice: 1.5 s and the 0.2 s pause

class AuctionTest : public MerchantsTest {
protected:
    void SetUp() override {
        MerchantsTest::SetUp();
        FoundMerchants();
        Gold() = TokenNum("100Y");  // enough for every bid unless a test says otherwise
    }
    static TokenNum& Gold() { return Framework::SystemControl::Get<PlayerSystem>()->Player().goldNum; }
    UIAuctionView* View() { return Control().uiAuctionView.Get(); }
    bool Owned() { return Model().IsHaveEnterprise(kEnt); }
    // Steps until the computer bidders have reached the ceiling, keeping every price seen.
    std::vector<TokenNum> RunToCeiling() {
        std::vector<TokenNum> prices{Auction().curGold};
        for (int i = 0; i < 30 * 90 && !Auction().NPCEnd; ++i) {
            StepFrames(1);
            if (!(Auction().curGold == prices.back())) prices.push_back(Auction().curGold);
        }
        return prices;
    }
    void StartAfterOpening() {
        Control().StartAuction(kEnt);
        ASSERT_NE(View(), nullptr);
        EXPECT_EQ(Auction().curAuctionState, AuctionState::AuctionStart);
        StepSeconds(3 * kLine + 0.1);  // the three opening lines
        ASSERT_EQ(Auction().curAuctionState, AuctionState::Auctioning);
    }
};

TEST_F(AuctionTest, BiddersStopAtTheCeilingAndThePlayersBidWinsAfterTheCountdownAndTheHammer) {
    Auction().configRandom = 0;  // no counter-call
    StartAfterOpening();
    EXPECT_EQ(Auction().reservePrice, Auction().curGold);
    const auto prices = RunToCeiling();
    ASSERT_TRUE(Auction().NPCEnd);
    ASSERT_GE(prices.size(), 2u);
    for (std::size_t i = 1; i < prices.size(); ++i) EXPECT_EQ(prices[i], prices[i - 1] + Auction().singleBid) << i;
    EXPECT_TRUE(prices.back() >= Auction().highPrice);
    EXPECT_TRUE(prices[prices.size() - 2] < Auction().highPrice);  // the first price at or above it
    StepSeconds(kLine);                                            // the last bidder's line; nobody bids any more
    EXPECT_EQ(Auction().curGold, prices.back());

    Click(View()->bidBtn);
    const TokenNum finalPrice = prices.back() + Auction().singleBid;
    EXPECT_EQ(Auction().curGold, finalPrice);
    Click(View()->bidBtn);  // while the player's line runs: ignored
    EXPECT_EQ(Auction().curGold, finalPrice);
    // The countdown starts right after the player's line, without the end time.
    StepSeconds(kLine + 0.1);
    EXPECT_EQ(Auction().curAuctionState, AuctionState::AuctionComingEnd);
    EXPECT_TRUE(View()->endUITimer->node()->ActiveSelf());
    // Three countdown rows, one second more for the hammer, then the hammer's line.
    StepSeconds(3 + 1 + kLine - 0.4);
    EXPECT_FALSE(Owned());
    StepSeconds(0.6);
    ASSERT_TRUE(Owned());
    EXPECT_EQ(Model().GetEnterpriseByID(kEnt)->cost, finalPrice);
    EXPECT_EQ(test_support::CharmProgress(kEnterpriseRune), 1);
    EXPECT_EQ(auctionTasks, 1);
    EXPECT_NE(Framework::UIManager::Instance().FindLoaded<AuctionSuccessView>(), nullptr);
    EXPECT_FALSE(View()->node()->ActiveSelf());
}

TEST_F(AuctionTest, ABidThePlayersGoldDoesNotCoverIsNotMade) {
    Auction().configRandom = 0;
    StartAfterOpening();
    RunToCeiling();
    StepSeconds(kLine);
    const TokenNum price = Auction().curGold;
    Gold() = price;  // one step short of the next bid
    Click(View()->bidBtn);
    EXPECT_EQ(Auction().curGold, price);
    EXPECT_FALSE(Auction().PlayerBid);
    Gold() = price + Auction().singleBid;
    Click(View()->bidBtn);
    EXPECT_EQ(Auction().curGold, price + Auction().singleBid);
    EXPECT_TRUE(Auction().PlayerBid);
}

TEST_F(AuctionTest, TheCounterCallIsExactlyOneMoreComputerBid) {
    Auction().configRandom = 1;
    StartAfterOpening();
    RunToCeiling();
    StepSeconds(kLine);
    Click(View()->bidBtn);
    const TokenNum afterPlayer = Auction().curGold;
    StepSeconds(20);  // the computer bidders come back once, then the hammer falls for them
    EXPECT_TRUE(Auction().isNPCLast);
    EXPECT_EQ(Auction().curGold, afterPlayer + Auction().singleBid);
    EXPECT_EQ(Auction().curAuctionState, AuctionState::AuctionEnd);
    EXPECT_FALSE(Owned());  // a computer bidder held the price
}

TEST_F(AuctionTest, KickingNeedsACardAndKickingTheLastBidderWinsAtOnce) {
    StartAfterOpening();
    ASSERT_TRUE(View()->isCanKick);
    Click(View()->kickPeopleBtn);
    EXPECT_EQ(toasts.back(), "没有踢馆卡了！");
    EXPECT_EQ(Auction()._bidders.size(), 3u);
    EXPECT_TRUE(View()->isCanKick);  // a refused kick keeps the button usable

    Framework::SystemControl::Get<StagePropertySystem>()->AddKickCard(3);
    for (int left = 2; left >= 0; --left) {
        Click(View()->kickPeopleBtn);
        EXPECT_EQ(Auction()._bidders.size(), static_cast<std::size_t>(left));
        EXPECT_FALSE(View()->isCanKick);  // until the kick animation ends
        StepSeconds(2.1);                 // the bidder leaves, the kick plays
    }
    EXPECT_EQ(View()->kickNumTxt->text, "X0");
    const TokenNum price = Auction().curGold;
    StepSeconds(kLine + 0.2);  // the hammer's line
    ASSERT_TRUE(Owned());
    EXPECT_EQ(Model().GetEnterpriseByID(kEnt)->cost, price);
}

// The figures are drawn and move: the bidders sway as they wait, and a kicked bidder flies off
// in its own clothes as the boot swings.
TEST_F(AuctionTest, TheFiguresSwayAndAKickedBidderFliesOffInItsOwnSkin) {
    StartAfterOpening();
    ASSERT_EQ(Auction()._bidders.size(), 3u);
    const std::vector<Bidder*> before = Auction()._bidders;
    for (Bidder* b : before) {
        ASSERT_TRUE(b->skeletonGraphic && b->node()->GetComponent<engine::SkeletonGraphic>());
        ASSERT_EQ(b->skeletonGraphic->Pose().size(), 1u);
        EXPECT_EQ(b->skeletonGraphic->Pose()[0].attachment, b->baseSkinName);
    }
    Framework::SystemControl::Get<StagePropertySystem>()->AddKickCard(1);
    Click(View()->kickPeopleBtn);
    ASSERT_EQ(Auction()._bidders.size(), 2u);
    Bidder* kicked = nullptr;
    for (Bidder* b : before)
        if (std::find(Auction()._bidders.begin(), Auction()._bidders.end(), b) == Auction()._bidders.end()) kicked = b;
    ASSERT_NE(kicked, nullptr);
    engine::Skeleton* kick = View()->kickSkeletonGraphic;
    ASSERT_TRUE(kick && kick->node()->GetComponent<engine::SkeletonGraphic>());
    for (int frame = 0; frame < 60 && !kick->node()->ActiveInHierarchy(); ++frame) StepFrames(1);
    ASSERT_TRUE(kick->node()->ActiveInHierarchy());  // the kick plays once the bidder has left
    StepSeconds(0.6);
    bool flying = false;
    for (const auto& part : kick->Pose())
        if (part.slot == "body") {
            EXPECT_EQ(part.attachment, kicked->baseSkinName);
            flying = std::abs(part.rotation) > 30 && part.scale.x < 0.9f && part.center.y > 100;
        }
    EXPECT_TRUE(flying);
    engine::Skeleton* waiting = Auction()._bidders[0]->skeletonGraphic;
    float least = waiting->Pose()[0].rotation, most = least;
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        least = std::min(least, waiting->Pose()[0].rotation);
        most = std::max(most, waiting->Pose()[0].rotation);
    }
    EXPECT_GT(most - least, 2.f);
}

TEST_F(AuctionTest, GivingUpOrAHammerWithoutABidBuysNothing) {
    // Give up: the window closes and nothing more happens.
    StartAfterOpening();
    Click(View()->giveUpBtn);
    EXPECT_EQ(Auction().curAuctionState, AuctionState::AuctionEnd);
    StepSeconds(1);
    EXPECT_FALSE(View()->node()->ActiveSelf());
    const TokenNum price = Auction().curGold;
    StepSeconds(30);
    EXPECT_EQ(Auction().curGold, price);
    EXPECT_FALSE(Owned());

    // The hammer falls before anyone bid (a long bid delay, a short end time): nobody holds the
    // price, so nothing is bought. The hammer's line lasts its voice clip.
    Auction().auctionInterval = {100, 100};
    Auction().auctionEndTime = 1;
    TolvaneConfig::LinesDefine hammer;
    hammer.LineEntry = "成交！";
    hammer.audioName = "hammer_voice";
    clipLengths["hammer_voice"] = 2.5f;
    Auction().auctionEndLines = {&hammer};
    StartAfterOpening();
    StepSeconds(1 + 3 + 1 + 0.2);
    EXPECT_EQ(Auction().curAuctionState, AuctionState::AuctionEnd);
    EXPECT_TRUE(View()->node()->ActiveSelf());  // the hammer's 2.5 s clip is still playing
    StepSeconds(2.5 + 1);                       // and the window's exit
    EXPECT_FALSE(View()->node()->ActiveSelf());
    EXPECT_FALSE(Owned());
    EXPECT_EQ(test_support::CharmProgress(kEnterpriseRune), 0);
}

}  // namespace
}  // namespace Game::testing
