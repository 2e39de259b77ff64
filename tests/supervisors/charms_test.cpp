// The nine charms: progress and its freeze at the target, the claim that pays its bonus once
// (also across a restart), the "Rune" document, and the charm panel opened as the page it is
// inside the task-and-charm window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "framework/data_store.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/ui_services.h"
#include "player/wallet_watch.h"
#include "supervisors/charms/rune_cell.h"
#include "supervisors/charms/rune_hd_view.h"
#include "supervisors/charms/ui_rune_view.h"
#include "tests/supervisors/charms_fixture.h"
#include "village/village_hooks.h"

namespace Game::testing {
namespace {

using TolvaneConfig::TargetType;

// Badge paths: the first counts the single charms ready to claim, the second is 1 while the
// combined charm can be claimed.
constexpr const char* kActive = "TaskRune/Rune/Active";
constexpr const char* kCombine = "TaskRune/Rune/Combine";

// The cases run one after another on the same model with no reset between them, so each uses a
// charm of its own. Kind and target are written into the charm's row first, which keeps the
// numbers independent of the game's configuration.
TEST_F(CharmsTest, ProgressAddsOrPointsAndStopsAtTheTarget) {
    struct Report {
        int value;
        int num;
        bool claimable;
    };
    struct Case {
        const char* name;
        Rune rune;
        TargetType kind;
        int target;
        std::vector<Report> reports;
    };
    // Each report lists the value sent, the progress expected and whether the charm can then be
    // claimed. Add sums: 2 and 9 make 11, which is cut to the target 5. Point replaces: 7 gives
    // way to 12, cut to 10, and the 3 after it is ignored because the charm is already claimable.
    const Case cases[] = {
        {"add: the fifth report reaches 5, a sixth is ignored",
         Rune::TuiFeiYiJiuBaoFuFu,
         TargetType::Add,
         5,
         {{1, 1, false}, {1, 2, false}, {1, 3, false}, {1, 4, false}, {1, 5, true}, {1, 5, true}}},
        {"add: a big report freezes at the target",
         Rune::NvShenShangMenBiHunFu,
         TargetType::Add,
         5,
         {{2, 2, false}, {9, 5, true}}},
        {"point: 7, then 12 freezes at 10",
         Rune::WenNiFuBuFu,
         TargetType::Point,
         10,
         {{7, 7, false}, {12, 10, true}, {3, 10, true}}},
        {"point: the progress may fall", Rune::ZaiYeBuAoYeFu, TargetType::Point, 10, {{7, 7, false}, {4, 4, false}}},
    };
    int claimable = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Row(c.rune).Target = c.kind;
        Row(c.rune).TargetNum = c.target;
        bool reached = false;
        for (const auto& r : c.reports) {
            UIRuneController::Instance().SetRuneData(c.rune, r.value);
            EXPECT_EQ(State(c.rune).Num, r.num);
            EXPECT_EQ(State(c.rune).isCanGet, r.claimable);
            reached = r.claimable;
        }
        // The first three cases end claimable and the fourth stops at 4 of 10, so the badge reads
        // 1, 2, 3 and 3.
        claimable += reached;
        EXPECT_EQ(Badge(kActive), claimable);  // one more per charm that became claimable
    }
}

// The hooks take a charm as a plain number: 5 is FeiRouZhuanYiFu and 2 is TuiFeiYiJiuBaoFuFu. With
// the target at 2, the second report on slot 5 makes the charm claimable, and the report after the
// claim leaves its state at 2, claimed, not claimable.
TEST_F(CharmsTest, TheBuildingUpgradesAndGiftPacksReportThroughTheirSlotsAndAClaimedCharmIsIgnored) {
    Row(Rune::FeiRouZhuanYiFu).TargetNum = 2;
    auto& village = VillageHooks::Current();
    village.SetRuneData(5, 1);
    village.SetRuneData(2, 1);
    village.SetRuneData(42, 1);  // no such charm: nothing
    EXPECT_EQ(State(Rune::FeiRouZhuanYiFu).Num, 1);
    EXPECT_EQ(State(Rune::TuiFeiYiJiuBaoFuFu).Num, 1);
    village.SetRuneData(5, 1);
    ASSERT_TRUE(Model().SetGetState(Rune::FeiRouZhuanYiFu));
    village.SetRuneData(5, 1);
    EXPECT_EQ(State(Rune::FeiRouZhuanYiFu), (RuneState{2, true, false}));
}

// SetGetState is the claim itself: it answers false for a charm not yet reached or already
// claimed, and pays only when it answers true. GM_SetRuneData makes a charm claimable without any
// reports.
TEST_F(CharmsTest, AClaimAddsTheIncomeBonusOnceAndOnlyForTheIncomeCharms) {
    const float before = Wallet::BaseIncome();
    // A charm whose bonus its own feature applies changes no multiplier.
    UIRuneController::Instance().GM_SetRuneData(Rune::DianNaoPingAnFu);
    EXPECT_FLOAT_EQ(UIRuneController::Instance().Bonus(Rune::DianNaoPingAnFu), 1.0f);
    ASSERT_TRUE(Model().SetGetState(Rune::DianNaoPingAnFu));
    EXPECT_FLOAT_EQ(Wallet::BaseIncome(), before);
    // Bonus answers the neutral factor 1 until the claim and the row's Reward from then on; the
    // feature that owns the bonus reads it there.
    EXPECT_FLOAT_EQ(UIRuneController::Instance().Bonus(Rune::DianNaoPingAnFu), Row(Rune::DianNaoPingAnFu).Reward);

    EXPECT_FALSE(Model().SetGetState(Rune::FeiRouZhuanYiFu));  // not reached yet
    UIRuneController::Instance().GM_SetRuneData(Rune::FeiRouZhuanYiFu);
    UIRuneController::Instance().GM_SetRuneData(Rune::FeiRouZhuanYiFu);  // still one claimable charm
    EXPECT_EQ(Badge(kActive), 1);
    ASSERT_TRUE(Model().SetGetState(Rune::FeiRouZhuanYiFu));
    EXPECT_FALSE(Model().SetGetState(Rune::FeiRouZhuanYiFu));
    EXPECT_NEAR(Wallet::BaseIncome(), before + 0.05f, 1e-5);
    EXPECT_EQ(Badge(kActive), 0);
    UIRuneController::Instance().GM_SetRuneData(Rune::FeiRouZhuanYiFu);  // a claimed charm stays claimed
    EXPECT_EQ(State(Rune::FeiRouZhuanYiFu), (RuneState{100, true, false}));
    EXPECT_EQ(Badge(kActive), 0);
}

TEST_F(CharmsTest, AClaimIsToldAsItsCharmAndLandsInTheSavesAtOnceWithItsBonus) {
    std::vector<std::pair<int, std::string>> heard;  // what arrived: item and amount
    // The watcher holds a reference to the local list, so it is taken off again below before the
    // list goes.
    WalletWatch() = [&heard](const WalletChange& change) {
        if (!change.spent) heard.emplace_back(change.item, change.amount);
    };
    UIRuneController::Instance().GM_SetRuneData(Rune::FeiRouZhuanYiFu);
    const float before = Wallet::BaseIncome();
    ASSERT_TRUE(Model().SetGetState(Rune::FeiRouZhuanYiFu));
    WalletWatch() = nullptr;
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{14006, "1"}}));

    // The game is killed before its next save: the store holds the claim and its bonus together.
    const auto player = Framework::DataStore::Read<PlayerData>(PlayerSystem::SaveKey);
    ASSERT_TRUE(player);
    EXPECT_NEAR(player->baseIncome, before + 0.05f, 1e-5);
    // Init loads the states from the store again, in place of a restart. No save is asked for in
    // between, so the claim can only have been written by SetGetState.
    UIRuneController::Instance().Init();
    EXPECT_TRUE(State(Rune::FeiRouZhuanYiFu).GetState);
    EXPECT_FALSE(Model().SetGetState(Rune::FeiRouZhuanYiFu));
}

TEST_F(CharmsTest, AFreshStartWritesNineFreshStatesUnderTheCharmsNames) {
    Model().SaveData();
    auto text = Framework::DataStore::Impl().Read("Rune");
    ASSERT_TRUE(text);
    // The ordered kind keeps members as written, so the comparisons below check their order too;
    // plain json would sort the names.
    auto doc = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (const auto& [key, state] : doc.at("runeDataDic").items()) {
        keys.push_back(key);
        EXPECT_EQ(state, nlohmann::ordered_json::parse(R"({"Num":0,"GetState":false,"isCanGet":false})")) << key;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"BaZhongFu", "NvShenShangMenBiHunFu", "TuiFeiYiJiuBaoFuFu",
                                              "LuoKaoYeManFenFu", "DianNaoPingAnFu", "FeiRouZhuanYiFu", "WenNiFuBuFu",
                                              "ZaiYeBuAoYeFu", "KuaiDiBuDiuFu"}));
}

TEST_F(CharmsTest, ASavedDocumentIsReadByNameAndBroughtBackIntoTheCharmsStates) {
    // An unknown charm is skipped, a missing one starts fresh, progress past a lowered target is
    // claimable, and claimed is final.
    Framework::DataStore::Impl().Write(
        "Rune", R"({"runeDataDic":{"FeiRouZhuanYiFu":{"Num":100,"GetState":false,"isCanGet":false},)"
                R"("LuoKaoYeManFenFu":{"Num":30,"GetState":true,"isCanGet":true},"Nobody":{"Num":1}}})");
    UIRuneController::Instance().Init();
    EXPECT_EQ(State(Rune::FeiRouZhuanYiFu), (RuneState{100, false, true}));
    // Saved with both flags set: claimed wins and claimable is cleared, so the badge below counts
    // FeiRouZhuanYiFu alone.
    EXPECT_EQ(State(Rune::LuoKaoYeManFenFu), (RuneState{30, true, false}));
    EXPECT_EQ(State(Rune::BaZhongFu), RuneState{});
    EXPECT_EQ(Model().GetRuneDataDic().size(), 9u);
    EXPECT_EQ(Badge(kActive), 1);
}

// ---- the panel ----

TEST_F(CharmsTest, ThePanelShowsOneCellPerCharmAndClaimingCharmFivePaysOnceAlsoAfterARestart) {
    Row(Rune::FeiRouZhuanYiFu).TargetNum = 3;
    for (int i = 0; i < 3; ++i) VillageHooks::Current().SetRuneData(5, 1);
    auto* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->node()->parent()->name(), "RunePanel");
    // Eight cells for nine charms: BaZhongFu, the combined one, has no cell and is shown by the
    // panel's own bar and button.
    EXPECT_EQ(UIRuneController::Instance().runeCells.size(), 8u);
    auto* cell = Cell(Rune::FeiRouZhuanYiFu);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Name->text, "肥肉转移符");
    EXPECT_EQ(cell->ProgressText->text, "3 / 3");
    EXPECT_TRUE(Shown(cell->CellBtn->node()));
    EXPECT_TRUE(Shown(cell->reddot));
    EXPECT_FALSE(Shown(Cell(Rune::DianNaoPingAnFu)->CellBtn->node()));
    EXPECT_EQ(view->progressText->text, "0 / 8");

    const float before = Wallet::BaseIncome();
    Tap(cell->CellBtn);
    // Called on the cell directly, past the button, so it arrives even if the first tap has
    // already hidden or disabled that button. A second reward would be left waiting in the queue
    // checked below.
    cell->OnCellBtnClick();  // a second tap in the same frame
    StepFrames(2);
    EXPECT_TRUE(UIShowRewardsController::Instance().CacheRewardsInfoQueue.empty());  // one pop-up for one charm
    ASSERT_TRUE(PopUpShown());
    EXPECT_FLOAT_EQ(Wallet::BaseIncome(), before);  // claimed only when the pop-up closes
    ClosePopUp();
    // The claim follows the closing of the pop-up, so time has to run before its results can be
    // read.
    StepSeconds(1);
    EXPECT_NEAR(Wallet::BaseIncome(), before + 0.05f, 1e-5);
    EXPECT_TRUE(Shown(cell->isGetImage));
    EXPECT_FALSE(Shown(cell->CellBtn->node()));
    EXPECT_EQ(view->progressText->text, "1 / 8");
    // Claiming a single charm also reports one step to the combined charm, which is where the
    // bar's "1 / 8" comes from.
    EXPECT_EQ(State(Rune::BaZhongFu).Num, 1);

    RestartCharms();
    EXPECT_NEAR(Wallet::BaseIncome(), before + 0.05f, 1e-5);
    EXPECT_EQ(State(Rune::FeiRouZhuanYiFu).GetState, true);
    OpenPanel();
    // The old cell went with the panel of before the restart, so it is looked up anew.
    cell = Cell(Rune::FeiRouZhuanYiFu);
    EXPECT_TRUE(Shown(cell->isGetImage));
    EXPECT_FALSE(Shown(cell->CellBtn->node()));
    EXPECT_FALSE(Model().SetGetState(Rune::FeiRouZhuanYiFu));
    EXPECT_NEAR(Wallet::BaseIncome(), before + 0.05f, 1e-5);
}

TEST_F(CharmsTest, ComposeIsTappableOnlyAtTheCombinedTargetAndItsPopUpComesAfterTheDelay) {
    auto* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    // Seven claims are skipped by writing the progress straight into the state. The panel is not
    // told of such a write, hence the Refresh.
    State(Rune::BaZhongFu).Num = 7;
    view->Refresh();
    EXPECT_TRUE(Shown(view->CellBtn->node()));
    EXPECT_FALSE(view->CellBtn->IsInteractable());
    // The eighth claim reaches the target and lights the combine badge.
    UIRuneController::Instance().GM_SetRuneData(Rune::KuaiDiBuDiuFu);
    // Tap insists on a visible button, so the cell has to show its claim button first.
    view->Refresh();
    Tap(Cell(Rune::KuaiDiBuDiuFu)->CellBtn);
    StepFrames(2);
    ClosePopUp();
    StepSeconds(1);
    EXPECT_EQ(State(Rune::BaZhongFu).Num, 8);
    EXPECT_TRUE(State(Rune::BaZhongFu).isCanGet);
    EXPECT_EQ(Badge(kCombine), 1);
    EXPECT_TRUE(view->CellBtn->IsInteractable());

    // Taken after the eighth charm's own bonus, so the difference below is the combined charm's
    // alone.
    const float before = Wallet::BaseIncome();
    Tap(view->CellBtn);
    EXPECT_TRUE(Shown(view->ComposePanel->node()));
    EXPECT_FALSE(view->CellBtn->IsInteractable());
    // The two steps bracket the delay: no pop-up at 3.4 seconds after the tap, one at 3.7.
    StepSeconds(3.4);
    EXPECT_FALSE(PopUpShown());
    StepSeconds(0.3);
    ASSERT_TRUE(PopUpShown());
    ClosePopUp();
    StepSeconds(1);
    EXPECT_FALSE(Shown(view->ComposePanel->node()));
    EXPECT_NEAR(Wallet::BaseIncome(), before + 0.05f, 1e-5);
    EXPECT_TRUE(Shown(view->isGetObj));
    EXPECT_FALSE(Shown(view->CellBtn->node()));
    EXPECT_EQ(Badge(kCombine), 0);
    EXPECT_TRUE(State(Rune::BaZhongFu).GetState);
}

TEST_F(CharmsTest, TheHandGoesAtTheFirstIconTapAndStaysGoneAfterARestart) {
    // The hand's key lives in the preferences and would hide the hand if an earlier run had set
    // it.
    engine::Prefs::DeleteKey(UIRuneView::kHandKey);
    auto* view = OpenPanel();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view->HandObj));
    Tap(Cell(Rune::WenNiFuBuFu)->AvaterBtn);
    StepFrames(2);
    EXPECT_FALSE(Shown(view->HandObj));
    auto* picture = Framework::UIManager::Instance().FindLoaded<Rune_HDView>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(Shown(picture->node()));
    // The picture's number is the charm's place in the saved order counted from 0, so WenNiFuBuFu
    // has 6.
    EXPECT_NE(picture->image->sprite.ref.path.find("rune_hd_6.png"), std::string::npos);
    // The panel holds the request for as long as the picture is open.
    ASSERT_TRUE(view->_assetRequest.has_value());
    Tap(picture->button);
    StepSeconds(1);
    EXPECT_FALSE(Shown(picture->node()));
    EXPECT_FALSE(view->_assetRequest.has_value());  // the picture is let go with its window
    // Opened without a picture, as the guide does: the template's own.
    Framework::UIManager::Instance().ShowUIForms<Rune_HDView>();
    StepFrames(1);
    // Closing only hid the window, so the pointer found earlier still serves. The check also shows
    // that charm 6's picture does not linger from the first opening.
    EXPECT_EQ(picture->image->sprite, picture->normalSprite);
    EXPECT_NE(picture->normalSprite.ref.path.find("rune_hd_0.png"), std::string::npos);

    RestartCharms();
    view = OpenPanel();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view->HandObj));
}

}  // namespace
}  // namespace Game::testing
