// The grant ledger: the wallet's changes land with their source (the claim under way, or "play"
// summed per minute), and a claim's items are checked against the cells its window showed.
#include <gtest/gtest.h>

#include "app/autoplay/ledger.h"
#include "engine/json/json.h"

namespace Autoplay {
namespace {

TEST(LedgerTest, ChangesGoToTheClaimUnderWayOrToPlaySummedPerMinute) {
    nlohmann::json out;
    double now = 10;
    {
        Ledger ledger(out, [&] { return now; });
        Game::TellWallet(1001, "100");
        Game::TellWallet(1001, "50");
        ledger.Open("UIShowRewardsView/normalBtn_Gray");
        Game::TellWallet(1002, "15");
        Game::TellWallet(8001, "2");
        const auto grants = ledger.Close({1002, 8001});
        EXPECT_EQ(grants, (std::map<int, int>{{8001, 1}}));  // currencies are checked from the wallet
        Game::TellWallet(1001, "30", true);
        now = 70;  // the next minute
        Game::TellWallet(1001, "5");
    }
    Game::TellWallet(1001, "1");  // no ledger listens any more
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["source"], "UIShowRewardsView/normalBtn_Gray");
    EXPECT_EQ(out[0]["item"], 1002);
    EXPECT_EQ(out[1]["item"], 8001);
    EXPECT_EQ(out[2]["source"], "play");
    EXPECT_EQ(out[2]["amount"], "150");
    EXPECT_EQ(out[3]["spent"], true);
    EXPECT_EQ(out[3]["amount"], "30");
    EXPECT_EQ(out[4]["t"], 60);
    EXPECT_EQ(out[4]["amount"], "5");
}

TEST(LedgerTest, APopUpShowingWhatAClaimJustGrantedTakesThatGrantOnceAndOnlyWhenItSaysSo) {
    nlohmann::json out;
    double now = 100;
    Ledger ledger(out, [&] { return now; });
    // A prize of six pieces is claimed; the received-pieces pop-up then shows them again.
    ledger.Open("UIShowRewardsView/doubleBtn");
    Game::TellWallet(2002, "6");
    EXPECT_EQ(ledger.Close({2002}), (std::map<int, int>{{2002, 1}}));
    now = 110;
    ledger.Open("UIShowRewardsView/closeButton");
    EXPECT_EQ(ledger.Close({2002}, true), (std::map<int, int>{{2002, 1}}));
    EXPECT_EQ(out.back()["source"], "UIShowRewardsView/closeButton (shown again)");
    // That grant is shown again only once, and a window that claims cannot lean on it.
    ledger.Open("UIShowRewardsView/closeButton");
    EXPECT_TRUE(ledger.Close({2002}, true).empty());
    ledger.Open("UIShowRewardsView/doubleBtn");
    Game::TellWallet(2002, "3");
    ledger.Close({2002});
    ledger.Open("UIShowRewardsView/sureBtn");
    EXPECT_TRUE(ledger.Close({2002}).empty());
    // Nor is a grant shown again long after.
    now = 2000;
    ledger.Open("UIShowRewardsView/closeButton");
    EXPECT_TRUE(ledger.Close({2002}, true).empty());
}

TEST(LedgerTest, AClaimGrantsWhatItsWindowShowedOnceAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<int> shown;
        std::map<int, int> granted;
        std::size_t problems;
    };
    const Case cases[] = {
        {"as shown", {1002, 8001, 11015}, {{8001, 1}, {11015, 1}}, 0},
        {"currencies only", {1001, 1002}, {}, 0},
        {"an unlisted item", {1002}, {{8001, 1}}, 1},
        {"a shown item never granted", {8001, 11015}, {{8001, 1}}, 1},
        {"granted twice", {8001}, {{8001, 2}}, 1},
        {"the same item shown twice, granted twice", {8001, 8001}, {{8001, 2}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CompareClaim(c.shown, c.granted).size(), c.problems) << c.what;
}

}  // namespace
}  // namespace Autoplay
