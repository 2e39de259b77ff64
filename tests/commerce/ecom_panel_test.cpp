// The e-commerce panel and the purchase window over the real model: the live area follows the
// lives left and the refill cooldown, the capacity text and bonus group follow the bonus, the
// tab opened from the hub brings the market description, and a purchase picks at most what fits
// and what the gold pays, rounds the slider up and spends once.
#include <gtest/gtest.h>

#include "commerce/ecom/market_des_controller.h"
#include "commerce/ecom/ui_market_des.h"
#include "commerce/ecom/ui_specialty_purchase.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/stage_property_system.h"
#include "tests/commerce/ecom_panel_fixture.h"

namespace Game::testing {
namespace {

bool Shown(engine::Node* n) { return n && n->ActiveInHierarchy(); }

TEST_F(EComPanelTest, TheLiveAreaFollowsTheLivesLeftAndTheRefillCooldown) {
    auto* panel = ShowPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel->openLiveBtn->node()));
    EXPECT_FALSE(Shown(panel->adsRestoreBtn->node()));

    Model().UpdateLiveTimes(std::string(R"({"code":1,"msg":"","data":{"times":0,"next":3600}})"));
    StepFrames(2);
    EXPECT_FALSE(Shown(panel->openLiveBtn->node()));
    EXPECT_TRUE(Shown(panel->adsRestoreBtn->node()));
    EXPECT_EQ(panel->adsLiveNumTimeTxt->text, "恢复");
    EXPECT_TRUE(panel->adsRestoreBtn->interactable());
    EXPECT_TRUE(Shown(panel->liveNumTimeTxt->node()));
    StepSeconds(1.1);
    EXPECT_EQ(panel->liveNumTimeTxt->text, "59:59");

    // After a refill the button waits out its cooldown, then reads "恢复" again.
    Model().ResumeAdsRestoreTime(600);
    EComController::Instance().RefreshAdsRestoreTxt();
    EXPECT_FALSE(panel->adsRestoreBtn->interactable());
    StepSeconds(1.1);
    EXPECT_EQ(panel->adsLiveNumTimeTxt->text, "09:59");
    StepSeconds(600);
    EXPECT_EQ(panel->adsLiveNumTimeTxt->text, "恢复");
    EXPECT_TRUE(panel->adsRestoreBtn->interactable());
}

TEST_F(EComPanelTest, TheCapacityTextAndBonusGroupFollowTheBonus) {
    Framework::SystemControl::Get<StagePropertySystem>()->AddItem(11015, 30);
    auto* panel = ShowPanel();
    EXPECT_EQ(panel->whCapacityTxt->text, "30/50");
    EXPECT_FALSE(Shown(panel->whLiftTimeObj));
    EXPECT_TRUE(panel->whAdsBtn->interactable());
    EXPECT_EQ(panel->whAddText->text, "容量+25");
    EXPECT_EQ(panel->cells.size(), 1u);

    EComController::Instance().StartLiftTimer();
    EXPECT_EQ(panel->whCapacityTxt->text, "30/75");
    EXPECT_TRUE(Shown(panel->whLiftTimeObj));
    EXPECT_FALSE(panel->whAdsBtn->interactable());
    StepSeconds(1801);
    EXPECT_EQ(panel->whCapacityTxt->text, "30/50");
    EXPECT_FALSE(Shown(panel->whLiftTimeObj));
    EXPECT_TRUE(panel->whAdsBtn->interactable());
}

TEST_F(EComPanelTest, TheTabOpenedFromTheHubBringsTheMarketDescriptionOnce) {
    ShowPanel(true);
    auto* des = MarketDesController::Instance()._uiMarketDes.Get();
    ASSERT_NE(des, nullptr);
    EXPECT_TRUE(Shown(des->node()));
    EXPECT_EQ(des->titleTxt->text, "市场行情");
    des->CloseUIBase();
    StepSeconds(1);
    EXPECT_FALSE(Shown(des->node()));
    ShowPanel(false);  // shown again without the hub's data: nothing opens
    EXPECT_FALSE(Shown(des->node()));
}

TEST_F(EComPanelTest, APurchaseTakesWhatFitsAndIsPaidForAndSpendsOnce) {
    auto* panel = ShowPanel();
    auto& entry = panel->spcToggleList[0];
    ASSERT_TRUE(entry.curSpecialty);
    EXPECT_TRUE(entry.SpecBtn->interactable());
    EXPECT_FALSE(panel->spcToggleList[2].SpecBtn->interactable());  // two offers: the rest masked
    EXPECT_TRUE(Shown(panel->spcToggleList[2].mask));
    const Specialty offer = *entry.curSpecialty;
    SetGold("0");
    Framework::SystemControl::Get<StagePropertySystem>()->AddGold(offer.Price * 12 + (offer.Price * 0.5));

    Tap(entry.SpecBtn);
    StepFrames(2);
    auto* window = EComController::Instance().uiSpecialtyPurchase.Get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->purchaseSlider->maxValue(), 12);  // 50 free, 12 paid for
    window->purchaseSlider->SetValue(3.2f);
    EXPECT_EQ(window->PurchaseNum, 4);
    const TokenNum before = GoldAmount();
    Tap(window->purchaseBtn);
    StepFrames(2);
    EXPECT_EQ(Held(offer.ID), 4);
    EXPECT_EQ(GoldAmount(), before - offer.Price * 4);
    EXPECT_FALSE(Framework::UIManager::Instance().IsShown("UISpecialtyPurchase"));

    // With 5 units of room left the room decides.
    Framework::SystemControl::Get<StagePropertySystem>()->AddItem(offer.ID == 11015 ? 11016 : 11015, 41);
    Tap(entry.SpecBtn);
    StepFrames(2);
    EXPECT_EQ(window->purchaseSlider->maxValue(), 5);
}

}  // namespace
}  // namespace Game::testing
