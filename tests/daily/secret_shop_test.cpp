// The secret shop over the game's tables, with the village and the supervisors started as the
// start-up list does: the three conditions (each at its edge) opening the shop for the run, the
// red dot of a newly met condition, the goods on pages of six with a hidden supervisor's pieces
// held back until it is unlocked, buying pieces with diamonds through the purchase panel, and a
// screenshot of the open shop.
#include <gtest/gtest.h>

#include <cstdlib>

#include "daily/daily_install.h"
#include "daily/secret_shop/secret_shop_controller.h"
#include "daily/secret_shop/ui_secret_shop_view.h"
#include "daily/secret_shop/ui_shop_item_purchase.h"
#include "engine/core/prefs.h"
#include "framework/event_center.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/stage_property_system.h"
#include "player/top_info_controller.h"
#include "supervisors/supervisor_controller.h"
#include "tests/supervisors/supervisor_fixture.h"
#include "tests/support/headless_screen.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/village_hooks.h"

namespace Game::testing {
namespace {

// The SecretShopUnlock rows of the game: the committee at 20003, past PVE point 101, GDP 50W.
class SecretShopTest : public SupervisorTest {
protected:
    void SetUp() override {
        SupervisorTest::SetUp();
        VillageHooks::Current().GetCurPVEPointID = [this] { return pvePoint; };
        InstallSecretShop();
        Framework::UIManager::Instance().Init();
    }
    void Meet(int rank, const char* gdp, int point) {
        BuildingController::Instance().committeeModel = std::make_unique<CommitteeModel>(rank);
        SetGdp(gdp);
        pvePoint = point;
    }
    static void StartShop() { SecretShopController::Instance().Init(); }
    static UISecretShopModel& Model() { return *SecretShopController::Instance().secretModel; }
    static UISecretShopView* Open() {
        Framework::UIManager::Instance().ShowUIForms<UISecretShopView>();
        StepFrames(3);
        return SecretShopController::Instance().secretView.Get();
    }
    static PlayerSystem& Player() { return *Framework::SystemControl::Get<PlayerSystem>(); }
    static void Click(Framework::MyButton* b) {
        ASSERT_NE(b, nullptr);
        engine::PointerEventData e;
        b->OnPointerClick(e);
    }
    static std::vector<UISecretItem*> Shown(UISecretShopView* w) {
        std::vector<UISecretItem*> out;
        for (auto* c : w->Cells())
            if (c->node()->ActiveInHierarchy()) out.push_back(c);
        return out;
    }

    int pvePoint = 0;
};

TEST_F(SecretShopTest, TheThreeConditionsOpenTheShopForTheRunEachAtItsEdge) {
    StartShop();
    struct Case {
        const char* what;
        int rank;
        const char* gdp;
        int point;
        bool c1, c2, c3;
    } cases[] = {
        {"nothing", 20002, "49.99W", 101, false, false, false},
        {"the committee exactly", 20003, "49.99W", 101, true, false, false},
        {"the GDP exactly, the point not passed", 20003, "50W", 101, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Meet(c.rank, c.gdp, c.point);
        UISecretShopView* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->lockScene->ActiveSelf());
        auto* lock = w->lockScene->GetComponent<SecretShopLockSceneView>();
        ASSERT_EQ(lock->unlockState.size(), 3u);
        EXPECT_EQ(lock->unlockDes[1]->text, "通过青山村第1关");
        EXPECT_EQ(lock->unlockState[0]->ActiveSelf(), c.c1);
        EXPECT_EQ(lock->unlockState[1]->ActiveSelf(), c.c2);
        EXPECT_EQ(lock->unlockState[2]->ActiveSelf(), c.c3);
        Framework::UIManager::Instance().CloseUIForms<UISecretShopView>();
        StepFrames(2);
    }
    Meet(20003, "50W", 102);  // one past the point: all three hold
    EXPECT_TRUE(Open()->unlcokScene->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt(UISecretShopModel::kUnlockedPref, 0), 1);
    // Open for the rest of the run even if a condition reads false again.
    pvePoint = 0;
    Framework::UIManager::Instance().CloseUIForms<UISecretShopView>();
    StepFrames(2);
    EXPECT_TRUE(Open()->unlcokScene->ActiveSelf());
}

TEST_F(SecretShopTest, ANewlyMetConditionLightsTheRedDotOnce) {
    Meet(20002, "1W", 0);
    StartShop();
    auto& dots = RedDotController::Instance();
    const std::string path = SecretShopController::Instance().GetRedDotFullPath();
    ASSERT_EQ(path, "Policy/SecretShop");
    EXPECT_EQ(dots.GetValue(path), 0);
    BuildingController::Instance().committeeModel = std::make_unique<CommitteeModel>(20003);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::CommitteeUpgrade);
    EXPECT_EQ(dots.GetValue(path), 1);
    dots.ChangeValue(path, 0);  // the policy window's button clears it
    Framework::EventCenter::Broadcast(Framework::EventMsgType::CommitteeUpgrade);
    EXPECT_EQ(dots.GetValue(path), 0);  // that condition's listener is gone
    SetGdp("50W");
    Framework::EventCenter::Broadcast(Framework::EventMsgType::GDPChange);
    EXPECT_EQ(dots.GetValue(path), 1);
}

TEST_F(SecretShopTest, GoodsSixToAPageWithAHiddenSupervisorsPiecesHeldBack) {
    Meet(20003, "50W", 102);
    StartShop();
    UISecretShopView* w = Open();
    ASSERT_NE(w, nullptr);
    // Nine rows, one of them the hidden supervisor's pieces: eight goods, two pages.
    EXPECT_EQ(w->_shopItems.size(), 8u);
    EXPECT_EQ(w->_totalPageCount, 2);
    EXPECT_FALSE(w->leftArrow->ActiveSelf());
    EXPECT_TRUE(w->rightArrow->ActiveSelf());
    w->OnDotClicked(1);
    StepSeconds(1);
    EXPECT_EQ(w->CurrentPage(), 1);
    EXPECT_EQ(Shown(w).size(), 2u);
    EXPECT_TRUE(w->leftArrow->ActiveSelf());
    EXPECT_FALSE(w->rightArrow->ActiveSelf());

    Spvsr(12).Unlocked = true;
    Framework::EventCenter::Broadcast(Framework::EventMsgType::UnlockHiddenSpvsr);
    StepFrames(2);
    EXPECT_EQ(w->_shopItems.size(), 9u);
    EXPECT_EQ(w->_shopItems.back().ItemID, 2012);
}

TEST_F(SecretShopTest, BuyingPiecesSpendsTheirDiamondsAndGrantsThemAsOneItem) {
    Meet(20003, "50W", 102);
    StartShop();
    UISecretShopView* w = Open();
    Click(w->buyBtn);  // nothing selected
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "请先选择要购买的商品");

    Framework::SystemControl::Get<StagePropertySystem>()->AddDiamond(120);
    UISecretItem* first = Shown(w).front();  // 林小满's pieces: 5 for 50 diamonds
    first->selfToggle->SetIsOn(true);
    EXPECT_TRUE(w->InfoPanel->ActiveSelf());
    EXPECT_EQ(w->desName->text, "主管碎片·林小满");
    EXPECT_EQ(w->cost->text, "50");
    Click(w->buyBtn);
    StepFrames(3);
    auto* panel = Framework::UIManager::Instance().FindLoaded<UIShopItemPurchase>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->purchaseSlider->maxValue(), 2);  // 120 diamonds pay for two
    EXPECT_FALSE(panel->purchaseBtn->interactable());
    panel->purchaseSlider->SetValue(0.2f);
    EXPECT_EQ(panel->PurchaseNum, 1);  // rounded up
    panel->purchaseSlider->SetValue(2);
    EXPECT_EQ(panel->purchaseCostTxt->text, "花费：100");
    Spvsr(2).Level = 1;  // owned: the pieces go toward the next level
    Spvsr(2).PieceNum = 0;
    Click(panel->purchaseBtn);
    StepFrames(3);
    EXPECT_EQ(Player().GetDiamond(), 20);
    EXPECT_EQ(Spvsr(2).PieceNum, 10);  // two units of five, as one item
    EXPECT_EQ(w->txtDiamond->text, "20");
    EXPECT_FALSE(Framework::UIManager::Instance().IsShown("UIShopItemPurchase"));

    // Fewer diamonds than one unit: the slider cannot leave 0.
    first->selfToggle->SetIsOn(false);
    first->selfToggle->SetIsOn(true);
    Click(w->buyBtn);
    StepFrames(3);
    EXPECT_EQ(panel->purchaseSlider->maxValue(), 0);
    EXPECT_FALSE(panel->purchaseBtn->interactable());
}

TEST_F(SecretShopTest, TheOpenShopOnScreen) {
    Meet(20003, "50W", 102);
    StartShop();
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    UISecretShopView* w = Open();
    ASSERT_NE(w, nullptr);
    Shown(w)[1]->selfToggle->SetIsOn(true);
    StepFrames(2);
    const test_support::Screenshot taken = screen.Shoot("secret_shop");
    const test_support::PngPicture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    const int cx = shot.W() / 2, cy = shot.H() / 2;
    // The selected cell glows orange; the goods panel's cream below the list; the gold buy button.
    auto orange = [](engine::Color c) { return c.r > 230 && c.g > 120 && c.g < 220 && c.b < 120; };
    EXPECT_TRUE(orange(shot.At(cx + 62, cy - 40 - 95 - 70)));
    const engine::Color info = shot.At(cx + 150, cy + 310 + 50);
    EXPECT_TRUE(info.r > 235 && info.g > 215 && info.b > 180);
    auto goldish = [](engine::Color c) { return c.r > 200 && c.g > 140 && c.b < 120; };
    EXPECT_GT(shot.Count(cx - 100, cy + 430, cx + 100, cy + 490, goldish), 1000);
    // The names stand inside their cells: ink on the first cell's name line, none in the gap
    // between the rows of cells.
    auto ink = [](engine::Color c) { return c.r < 150 && c.g < 100 && c.b < 80 && c.r > c.b; };
    EXPECT_GT(shot.Count(cx - 280, cy - 40 - 95 + 58, cx - 120, cy - 40 - 95 + 82, ink), 60);
    EXPECT_EQ(shot.Count(cx - 290, cy - 40 - 1, cx + 290, cy - 40 + 9, ink), 0) << "a name below its cell";
    // The page arrows stand beside the page dots, none at the screen's edge.
    EXPECT_EQ(shot.Count(cx + 300, cy - 120, shot.W(), cy + 40, orange), 0);
    auto arrow = [](engine::Color c) { return c.g > c.r + 50 && c.g > c.b + 30 && c.g < 150; };
    EXPECT_GT(shot.Count(cx + 92, cy + 162, cx + 128, cy + 218, arrow), 40) << "the next-page arrow";
}

// The locked page on screen: the merchant's picture under the title, not over it, and the
// conditions on a drawn plate with rounded corners.
TEST_F(SecretShopTest, TheLockedPageOnScreen) {
    StartShop();
    Meet(20002, "49.99W", 101);
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    UISecretShopView* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->lockScene->ActiveSelf());
    StepFrames(2);
    const test_support::Screenshot taken = screen.Shoot("secret_shop_locked");
    const test_support::PngPicture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    const int cx = shot.W() / 2, cy = shot.H() / 2;
    // The detective's grey hat and coat: none in the title's band, plenty below it.
    auto grey = [](engine::Color c) { return c.r > 70 && std::abs(c.r - c.b) < 5 && std::abs(c.r - c.g) < 5; };
    EXPECT_EQ(shot.Count(cx - 110, cy - 535, cx + 110, cy - 465, grey), 0) << "the picture over the title";
    EXPECT_GT(shot.Count(cx - 110, cy - 440, cx + 110, cy - 280, grey), 500);
    // The plate's corner is rounded: its very corner shows the page, a little inside the plate.
    const engine::Color corner = shot.At(cx - 299, cy - 159), inside = shot.At(cx - 280, cy - 140);
    EXPECT_GT(corner.r + corner.g + corner.b, inside.r + inside.g + inside.b + 15);
}

}  // namespace
}  // namespace Game::testing
