// Policies bought through their window: an income-ratio policy raises the base income and with
// it every building's output, for good and across a restart; an income policy pays minutes of
// the current output; too few diamonds or a row of no policy kind change nothing.
#include <gtest/gtest.h>

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/stage_property_system.h"
#include "player/ui_services.h"
#include "tests/village/map_fixture.h"
#include "village/building_controller.h"
#include "village/policy/policy_controller.h"
#include "village/policy/policy_install.h"
#include "village/policy/ui_policy_view.h"

namespace Game::testing {
namespace {

constexpr int kRatio5 = 5;    // 5 %, 100 diamonds, the last row
constexpr int kIncome30 = 4;  // 30 minutes, 200 diamonds

class PolicyTest : public VillageMapTest {
protected:
    void SetUp() override {
        VillageMapTest::SetUp();
        InstallPolicies();
        PolicyController::Instance().Init();
        Found(11001);  // 2 gold a second
        Found(12001);  // 5 gold a second
    }
    static PolicyController& Control() { return PolicyController::Instance(); }
    static UIPolicyView* Window() { return Control().view(); }
    static StagePropertySystem& Wallet() { return *Framework::SystemControl::Get<StagePropertySystem>(); }
    static int Diamonds() { return Framework::SystemControl::Get<PlayerSystem>()->GetDiamond(); }
    static void SetDiamonds(int n) { Wallet().AddDiamond(n - Diamonds()); }

    void Open() {
        Framework::UIManager::Instance().ShowUIForms<UIPolicyView>();
        StepFrames(2);
        ASSERT_NE(Window(), nullptr);
    }
    // Taps the policy's cell, the buy button and the panel's confirm button.
    void Buy(int id) {
        for (auto* item : Window()->Items())
            if (item->RewardConfig && item->RewardConfig->id == id) item->selfToggle->SetIsOn(true);
        ASSERT_EQ(Control().policyID, id);
        Click(Window()->buyBtn);
        ASSERT_TRUE(Window()->uiConfirm->node()->ActiveSelf());
        Click(Window()->uiConfirm->confirmBtn);
    }
    bool ConfirmShown() const { return Window()->uiConfirm->node()->ActiveSelf(); }
};

TEST_F(PolicyTest, TheWindowListsThePoliciesWithTheLastSelected) {
    Open();
    const auto& rows = TolvaneConfig::ConfigHelper::tableConfig()->Policy;
    ASSERT_GE(Window()->Items().size(), rows.size());
    EXPECT_EQ(Control().policyID, rows.back().id);
    EXPECT_EQ(Window()->desTitle->text, rows.back().descTitle);
    EXPECT_EQ(Window()->cost->text, std::to_string(rows.back().cost));
    EXPECT_EQ(Window()->incomeTxt->text, "当前全村收益加成：0%");
    // Selecting another cell turns the last one off and shows the new description.
    Window()->Items()[0]->selfToggle->SetIsOn(true);
    EXPECT_EQ(Control().policyID, rows.front().id);
    EXPECT_FALSE(Window()->Items()[rows.size() - 1]->selfToggle->isOn());
    EXPECT_EQ(Window()->desContent->text, rows.front().descContent);
}

TEST_F(PolicyTest, ARatioPolicyBoughtTwiceRaisesTheOutputTwiceAndKeepsItAcrossARestart) {
    Open();
    SetDiamonds(250);
    EXPECT_EQ(BuildingController::Instance().GetCurPBGold(3600), TokenNum(7 * 3600));
    Buy(kRatio5);
    EXPECT_EQ(Diamonds(), 150);
    EXPECT_FALSE(ConfirmShown());
    EXPECT_TRUE(Window()->banner->ActiveSelf());
    EXPECT_EQ(Window()->bannerText->text, "全体收益+5%");
    EXPECT_EQ(Window()->incomeTxt->text, "当前全村收益加成：5%");
    StepSeconds(UIPolicyView::kBannerSeconds + 0.2);
    EXPECT_FALSE(Window()->banner->ActiveSelf());
    Buy(kRatio5);
    EXPECT_EQ(Diamonds(), 50);
    EXPECT_TRUE(Window()->banner->ActiveSelf());
    EXPECT_FLOAT_EQ(Wallet::BaseIncome(), 1.10f);
    EXPECT_EQ(BuildingController::Instance().GetCurPBGold(3600).TokenCountText(),
              TokenNum(7 * 3600 * 110 / 100).TokenCountText());

    RestartVillage();
    EXPECT_FLOAT_EQ(Wallet::BaseIncome(), 1.10f);
    EXPECT_EQ(Diamonds(), 50);
}

TEST_F(PolicyTest, AnIncomePolicyPaysItsMinutesOfTheCurrentOutputOnce) {
    // Each reward icon's flight to its counter starts with its sound.
    int flights = 0;
    Framework::UIHooks::Get().playShortSound = [&](const std::string& name) {
        flights += name == "get_cash" || name == "get_diamond" || name == "get_GDP";
    };
    Open();
    SetDiamonds(200);
    SetGold("0");
    Buy(kIncome30);
    // The paid rewards fly to their counters.
    EXPECT_EQ(flights, static_cast<int>(Control().GetPolicyByID(kIncome30)->rewardList.size()));
    EXPECT_EQ(Diamonds(), 0);
    // 7 gold a second over 30 minutes.
    EXPECT_EQ(Gold().TokenCountText(), TokenNum(7 * 30 * 60).TokenCountText());
    EXPECT_FLOAT_EQ(Wallet::BaseIncome(), 1.0f);
    EXPECT_TRUE(Window()->popTxt->node()->ActiveSelf());
    EXPECT_EQ(Window()->popTxt->text, "+" + TokenNum(12600).TokenCountText());
    EXPECT_FALSE(ConfirmShown());
}

TEST_F(PolicyTest, TooFewDiamondsChangeNothingAndKeepThePanelOpen) {
    Open();
    SetDiamonds(99);
    SetGold("0");
    Buy(kRatio5);
    EXPECT_EQ(Diamonds(), 99);
    EXPECT_FLOAT_EQ(Wallet::BaseIncome(), 1.0f);
    EXPECT_TRUE(ConfirmShown());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "钻石不足");
    EXPECT_FALSE(Window()->banner->ActiveSelf());
    // Cancel closes the panel.
    Click(Window()->uiConfirm->cancelBtn);
    EXPECT_FALSE(ConfirmShown());
}

TEST_F(PolicyTest, ARowOfNoPolicyKindOrNoRowIsRefusedBeforeAnyDiamondIsSpent) {
    SetDiamonds(1000);
    for (int id : {999, 0}) {
        SCOPED_TRACE(id);
        Control().SetPolicyID(id);
        EXPECT_EQ(Control().BuyPolicy(nullptr), PolicyController::Bought::Refused);
    }
    // A row whose first reward is plain gold, of no policy's kind.
    auto* row = const_cast<TolvaneConfig::PolicyDefine*>(Control().GetPolicyByID(kRatio5));
    ASSERT_NE(row, nullptr);
    row->rewardList.front().ItemID = 1001;
    Control().SetPolicyID(kRatio5);
    EXPECT_EQ(Control().BuyPolicy(nullptr), PolicyController::Bought::Refused);
    Control().SetPolicyID(-1);
    EXPECT_EQ(Control().BuyPolicy(nullptr), PolicyController::Bought::NothingSelected);
    EXPECT_EQ(Diamonds(), 1000);
    EXPECT_FLOAT_EQ(Wallet::BaseIncome(), 1.0f);
}

// The secret shop's badge shows on the policy window's button while the shop has news, and
// opening the shop from there clears it.
TEST_F(PolicyTest, TheSecretShopBadgeShowsOnItsButtonUntilTheShopIsOpened) {
    RedDotController::Instance().Init();
    RedDotController::Instance().ChangeValue(UIPolicyView::kSecretShopDot, 1);
    Open();
    EXPECT_TRUE(Window()->secretDotUI->ActiveSelf());
    Click(Window()->secretBtn);
    EXPECT_EQ(RedDotController::Instance().GetValue(UIPolicyView::kSecretShopDot), 0);
    Open();
    EXPECT_FALSE(Window()->secretDotUI->ActiveSelf());
}

}  // namespace
}  // namespace Game::testing
