// The wallet: the new player's record, grants and spends with their events, refusals that change
// nothing, the dispatch of items by kind, and the record across a save and a restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "config/config_tool.h"
#include "framework/const_define.h"
#include "framework/data_store.h"
#include "framework/system_control.h"
#include "player/player_hooks.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "player/title_system.h"
#include "tests/player/player_fixture.h"

namespace Game::testing {
namespace {

using Framework::SystemControl;
using Strings = std::vector<std::string>;

// Starts the systems for each test and moves what they broadcast meanwhile into startEvents, so
// the event lists a test checks hold just its own calls. Record() and Wallet() look their system
// up on each call, so no pointer is held across a Restart().
class WalletTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        StartSystems();
        startEvents = TakeEvents();
    }
    Strings startEvents;
    PlayerData& Record() { return SystemControl::Get<PlayerSystem>()->Player(); }
    StagePropertySystem& Wallet() { return *SystemControl::Get<StagePropertySystem>(); }
    // Compares unit and value apart, so the form matters too: 1.5 in unit 1 and 15000 in unit 0
    // are the same amount but would not match.
    static void ExpectAmount(const TokenNum& t, int unit, float value) {
        EXPECT_EQ(t.tokenUnit, unit);
        EXPECT_FLOAT_EQ(t.tokenValue, value);
    }
};

TEST_F(WalletTest, NewPlayerStartsWithTheDefaultRecord) {
    ExpectAmount(Record().goldNum, 0, 200);
    ExpectAmount(Record().gdpNum, 0, 0);
    EXPECT_EQ(SystemControl::Get<PlayerSystem>()->GetDiamond(), 0);
    EXPECT_FLOAT_EQ(Record().baseIncome, 1.0f);
    EXPECT_FALSE(Record().PlayerName.has_value());

    // The first load tells GDP before gold; a restart reads the saved record and tells nothing.
    auto gdp = std::find(startEvents.begin(), startEvents.end(), "GDPChange");
    auto gold = std::find(startEvents.begin(), startEvents.end(), "GoldChange");
    ASSERT_NE(gold, startEvents.end());
    // If GDPChange were missing, gdp would be end(), which is not before gold, so this one check
    // covers both its presence and its order.
    EXPECT_LT(gdp, gold);
    Restart();
    EXPECT_EQ(Count(Framework::EventMsgType::GoldChange), 0);
    ExpectAmount(Record().goldNum, 0, 200);
}

TEST_F(WalletTest, GrantsAndSpendsBroadcastAndRefusalsChangeNothing) {
    auto& w = Wallet();
    // Takes 100 more than the 200 held; a negative grant is cut off at zero, not refused, and
    // still tells GoldChange once.
    w.AddGold(-300);
    ExpectAmount(Record().goldNum, 0, 0);  // floored at zero
    EXPECT_EQ(TakeEvents(), Strings{"GoldChange"});

    w.AddGold(200);
    TakeEvents();
    // A spend, unlike a negative grant, is refused whole when it exceeds what is held: 250 of 200
    // takes nothing and tells nothing.
    EXPECT_FALSE(w.ConsumeGold(250));
    ExpectAmount(Record().goldNum, 0, 200);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(w.ConsumeGold(200));
    EXPECT_EQ(TakeEvents(), Strings{"GoldChange"});

    // Spending exactly all of a larger amount leaves a plain zero, which pays for nothing more.
    w.AddGold(std::string_view("3W"));
    EXPECT_TRUE(w.ConsumeGold(std::string_view("3W")));
    EXPECT_FALSE(w.ConsumeGold(5));
    ExpectAmount(Record().goldNum, 0, 0);

    // A saved amount is read back as stored, even unnormalised; a spend still never leaves debt.
    Record().goldNum.tokenUnit = 2;
    // The spend below asks for 6000 W, more than this. Comparing units alone would put 2 above 1,
    // accept the spend and leave a debt of 1000 W.
    Record().goldNum.tokenValue = 0.5f;  // 5000 W in an odd form
    TakeEvents();
    EXPECT_FALSE(w.ConsumeGold(TokenNum(6000.0f, 1)));
    EXPECT_FALSE(Record().goldNum.IsNegative());
    EXPECT_TRUE(TakeEvents().empty());

    // Diamonds: the spend sound plays also when refused.
    w.AddDiamond(5);
    EXPECT_EQ(TakeEvents(), Strings{"DiamondChange"});
    EXPECT_FALSE(w.ConsumeDiamond(10));
    EXPECT_EQ(sounds, Strings{"cost_diamond"});
    EXPECT_EQ(SystemControl::Get<PlayerSystem>()->GetDiamond(), 5);
    EXPECT_TRUE(w.CheckConsumeDiamond(5));
    EXPECT_TRUE(w.ConsumeDiamond(5));
    EXPECT_EQ(TakeEvents(), Strings{"DiamondChange"});

    // GDP and supervisor pieces are never spent.
    w.AddGDP(100);
    EXPECT_FALSE(w.ConsumeItem(1003, 1));
    EXPECT_FALSE(w.ConsumeItem(2001, 1));
    ExpectAmount(Record().gdpNum, 0, 100);
}

TEST_F(WalletTest, ItemsDispatchByKind) {
    int pbSeconds = 0;
    std::vector<std::pair<int, int>> pieces;
    auto& hooks = PlayerHooks::Current();
    // The fake pays 10 gold for each second asked for, so the seconds the wallet passes show both
    // in pbSeconds and in the gold total.
    hooks.GetCurPBGold = [&](int s) {
        pbSeconds = s;
        return TokenNum(10 * s);
    };
    hooks.AddPieceToSupervisorByPieceID = [&](int id, int n) { pieces.emplace_back(id, n); };

    // Event lists are compared whole, so order and repeats count. Popularity shows ItemChange
    // twice, once from its own grant and once from AddItem, which ends each case here with it.
    struct Case {
        int item, number;
        Strings events;  // the grant's own events, then ItemChange
    } cases[] = {
        {3001, 3, {"ItemChange", "ItemChange"}},       // popularity
        {5001, 2, {"ItemChange"}},                     // stock
        {6001, 4, {"LivePropsChange", "ItemChange"}},  // live prop
        {8001, 6, {"RaffleChanged", "ItemChange"}},    // lucky-draw ticket
        {9001, 25, {"IncomeChange", "ItemChange"}},    // income ratio: +0.25
        {10001, 7, {"IslandProp", "ItemChange"}},
        {10101, 8, {"IslandFragment", "ItemChange"}},
        {12001, 9, {"KickCardChange", "ItemChange"}},
        {11001, 5, {"ItemChange"}},               // specialty
        {9101, 2, {"GoldChange", "ItemChange"}},  // gold of two minutes of production
        {2001, 10, {"ItemChange"}},               // supervisor pieces
        {1002, 30, {"DiamondChange", "ItemChange"}},
        {17003, 1, {"IncomeChange", "TitleChange", "ItemChange"}},
        {13001, 1, {"ItemChange"}},  // a kind the wallet does not hold: error only
    };
    // The cases share one record, so the totals checked after the loop are sums over the table;
    // only the events are emptied for each case.
    for (const auto& c : cases) {
        Wallet().AddItem(c.item, c.number);
        EXPECT_EQ(TakeEvents(), c.events) << c.item;
    }
    EXPECT_EQ(Record().PopularityItemDic[3001], 3);
    EXPECT_EQ(Record().StockItemDic[5001], 2);
    EXPECT_EQ(Record().LivePropDic[6001], 4);
    EXPECT_EQ(Record().RaffleNum, 6);
    EXPECT_EQ(Record().IslandProp, 7);
    EXPECT_EQ(Record().FragmentNum, 8);
    EXPECT_EQ(Record().kickCardNum, 9);
    EXPECT_EQ(Record().SpecialtyItemDic.at(11001).Num, 5);
    ExpectAmount(Record().SpecialtyItemDic.at(11001).PurchasePrice, 0, 80);  // the row's price
    EXPECT_EQ(pbSeconds, 120);
    // The 200 at the start plus 2 minutes x 60 s x 10 = 1200 from item 9101.
    ExpectAmount(Record().goldNum, 0, 1400);
    EXPECT_EQ(pieces, (std::vector<std::pair<int, int>>{{2001, 10}}));
    EXPECT_EQ(SystemControl::Get<PlayerSystem>()->GetDiamond(), 30);
    EXPECT_EQ(SystemControl::Get<TitleSystem>()->Data().titleId, 3);
    // The 25 ratio items count as hundredths, 0.25; the other 0.05 comes with title 3, which item
    // 17003 set.
    EXPECT_FLOAT_EQ(Record().baseIncome, 1.0f + 0.25f + 0.05f);
    EXPECT_TRUE(Logged(engine::LogType::Error, "未知的道具类型"));
    // The count includes item 13001, so a sound plays even for the kind that only logs an error.
    EXPECT_EQ(sounds.size(), std::size(cases));  // "get_item" once per grant

    // Spends by kind; a specialty that runs out keeps its entry at 0.
    EXPECT_TRUE(Wallet().ConsumeItem(11001, 5));
    EXPECT_EQ(Record().SpecialtyItemDic.at(11001).Num, 0);
    EXPECT_FALSE(Wallet().ConsumeItem(11001, 1));
    EXPECT_FALSE(Wallet().ConsumeItem(6001, 5));
    EXPECT_TRUE(Wallet().ConsumeItem(6001, 4));
    EXPECT_FALSE(Wallet().ConsumeItem(4002, 1));  // never held
    EXPECT_EQ(SystemControl::Get<PlayerSystem>()->GetItemNumById(3001), 3);
    // Kick cards live in the kickCardNum field, and this lookup throws for their id even though
    // nine are held.
    EXPECT_THROW(SystemControl::Get<PlayerSystem>()->GetItemNumById(12001), std::out_of_range);

    // Empty reward entries: a plain grant refuses, a multiplied grant still tells ItemChange.
    TakeEvents();
    Wallet().AddItem(TolvaneConfig::RewardItem{3001, 0});
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(Logged(engine::LogType::Error, "AddItem StageItemStruct item 为空"));
    Wallet().AddItemMultiple(TolvaneConfig::RewardItem{3001, 0}, 2.0f);
    EXPECT_EQ(TakeEvents().back(), "ItemChange");
    // 3 x 1.5 = 4.5 grants 4, the fraction being dropped, on top of the 2 held from the table.
    Wallet().AddItemMultiple(5001, 3, 1.5f);
    EXPECT_EQ(Record().StockItemDic[5001], 2 + 4);
}

TEST_F(WalletTest, ItemLookups) {
    const auto& items = TolvaneConfig::ConfigTool::Instance().ItemTools;
    EXPECT_EQ(items.GetItemTypeByItemID(15102), TolvaneConfig::ItemType::SupervisorSkin);
    // The map id names the sprite below, and it is also the skin id that UnlockSKin receives in
    // the next test.
    EXPECT_EQ(items.GetItemMapIDByItemID(15102), 102);
    EXPECT_EQ(items.GetAtlasStructureByItemID(15102).SpriteName, "skin_102");
    // An unknown id gives null, 0 or an empty path instead of throwing, so callers must test the
    // pointer before using it.
    EXPECT_EQ(items.GetItemDefineByItemID(999999), nullptr);
    EXPECT_EQ(items.GetItemMapIDByItemID(999999), 0);
    EXPECT_TRUE(items.GetAtlasStructureByItemID(999999).AtlasPath.empty());
}

TEST_F(WalletTest, DoubledRewardGrantsASkinOnce) {
    std::vector<std::pair<int, int>> unlocked;
    auto& hooks = PlayerHooks::Current();
    hooks.GetSpvsrIDBySkinID = [](int skinID) { return skinID / 100; };
    hooks.UnlockSKin = [&](int spvsr, int skin) { unlocked.emplace_back(spvsr, skin); };
    Wallet().AddItemMultiple(std::vector<TolvaneConfig::RewardItem>{{15102, 1}, {3001, 2}}, 2.0f);
    // Doubling would make the skin's count 1 x 2 = 2, yet it is unlocked and announced once, for
    // supervisor 102 / 100 = 1. Popularity in the same list does go from 2 to 4.
    EXPECT_EQ(unlocked, (std::vector<std::pair<int, int>>{{1, 102}}));
    EXPECT_EQ(Count(Framework::EventMsgType::SpvsrSkinUnlocked), 1);
    EXPECT_EQ(Record().PopularityItemDic[3001], 4);
}

TEST_F(WalletTest, RecordSurvivesASaveAndARestart) {
    Wallet().AddGold(std::string_view("12.5Z"));
    Wallet().AddGDP(std::string_view("3AA"));
    Wallet().AddDiamond(42);
    Wallet().AddItem(11002, 7);
    Wallet().AddItem(6002, 1);
    SystemControl::Get<PlayerSystem>()->ChangeName("桃花村");
    Restart();
    // The 200 held at the start is far too small to show beside 12.5 in unit 3, so the sum reads
    // as the grant alone.
    ExpectAmount(Record().goldNum, 3, 12.5f);
    ExpectAmount(Record().gdpNum, 4, 3);
    EXPECT_EQ(SystemControl::Get<PlayerSystem>()->GetDiamond(), 42);
    EXPECT_EQ(Record().SpecialtyItemDic.at(11002).Num, 7);
    ExpectAmount(Record().SpecialtyItemDic.at(11002).PurchasePrice, 0, 176);
    EXPECT_EQ(Record().LivePropDic.at(6002), 1);
    EXPECT_EQ(Record().PlayerName, "桃花村");
    EXPECT_FLOAT_EQ(Record().baseIncome, 1.0f);
}

TEST_F(WalletTest, GdpReportsSaturateInsteadOfOverflowing) {
    auto* players = SystemControl::Get<PlayerSystem>();
    Wallet().AddGDP(std::string_view("1.5W"));
    EXPECT_EQ(players->GetGdpNum(), 15000u);
    Wallet().AddGDP(std::string_view("9ZZ"));
    // The ceiling is the largest signed 64-bit value although the result is unsigned; the 1.5W
    // above fits and comes out exactly.
    EXPECT_EQ(players->GetGdpNum(), static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

TEST_F(WalletTest, IntCountsStopAtTheEndsOfIntInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        std::function<void(int)> add;
        std::function<int()> count;
    };
    // These call the method for each kind directly, past AddItem. Diamonds and the property item
    // share PorpertyItemDic, so 1004 is used beside 1002 to keep their counts apart.
    const Case cases[] = {
        {"diamonds", [&](int n) { Wallet().AddDiamond(n); },
         [] { return SystemControl::Get<PlayerSystem>()->GetDiamond(); }},
        {"property item", [&](int n) { Wallet().AddProperty(1004, n); },
         [&] { return Record().PorpertyItemDic[1004]; }},
        {"raffle", [&](int n) { Wallet().AddRaffleProps(n); }, [&] { return Record().RaffleNum; }},
        {"kick cards", [&](int n) { Wallet().AddKickCard(n); }, [&] { return Record().kickCardNum; }},
        {"stock", [&](int n) { Wallet().AddStock(7, n); }, [&] { return Record().StockItemDic[7]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.add(kMax - 5);
        // Adding kMax to kMax - 5 would wrap to a negative number; the count must stop at kMax
        // instead. Taking kMax away then lands on exactly 0, with nothing remembered of the
        // excess.
        c.add(kMax);
        EXPECT_EQ(c.count(), kMax);
        c.add(-kMax);
        EXPECT_EQ(c.count(), 0);
    }
}

}  // namespace
}  // namespace Game::testing
