// The purchase panels' base: its own counters of gold, GDP and diamonds (refreshed by a gold
// change only), and the buy button, the close button and the slider reaching the panel's own
// operations.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/ui_event.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "player/ui_purchase.h"
#include "tests/player/player_fixture.h"

namespace Game::testing {
namespace {

// Records what reaches the panel instead of buying anything, so a test can check both that an
// operation ran and how often. Close still runs the base version before counting.
class TestPurchase : public UIPurchase {
public:
    std::string_view UIName() const override { return "TestPurchase"; }
    void OnPurchaseBtnClicked() override { ++bought; }
    void OnSliderChanged(float value) override { moves.push_back(value); }
    void Close() override {
        UIPurchase::Close();
        ++closed;
    }
    int bought = 0, closed = 0;
    std::vector<float> moves;
};

class PurchasePanelTest : public PlayerTest {
protected:
    // The systems start first because the panel reads its counters from them. The root stays
    // inactive while its children and the panel component are added, so the panel becomes active
    // with its whole set of children in place.
    void SetUp() override {
        PlayerTest::SetUp();
        StartSystems();
        root = engine::Node::Create("TestPurchase");
        root->SetActive(false);
        auto text = [&](const char* name) { engine::Node::Create(name, root)->AddComponent<engine::Text>(); };
        auto button = [&](const char* name) {
            engine::Node* n = engine::Node::Create(name, root);
            n->AddComponent<engine::Image>();
            n->AddComponent<Framework::MyButton>();
        };
        engine::Node::Create("itemImage", root)->AddComponent<engine::Image>();
        for (const char* t : {"priceTxt", "purchaseNumTxt", "purchaseCostTxt", "GoldText", "GDPText", "DiamText"})
            text(t);
        button("purchaseBtn");
        button("closeBtn");
        // The range of 0 to 10 leaves room for the 2.5 that the slider test sets.
        engine::Node::Create("purchaseSlider", root)->AddComponent<engine::Slider>()->SetRange(0, 10);
        panel = root->AddComponent<TestPurchase>();
        root->SetActive(true);
    }
    // The panel goes before the base teardown, while the systems it was built on are still there.
    void TearDown() override {
        engine::Node::DestroyImmediate(root);
        PlayerTest::TearDown();
    }
    static StagePropertySystem& Wallet() { return *Framework::SystemControl::Get<StagePropertySystem>(); }
    // Calls the button's handler directly with a default event, so neither screen position nor hit
    // testing plays a part.
    static void Click(Framework::MyButton* b) {
        engine::PointerEventData e;
        b->OnPointerClick(e);
    }
    engine::Node* root = nullptr;
    TestPurchase* panel = nullptr;
};

TEST_F(PurchasePanelTest, TheCountersShowTheWalletAndFollowTheGoldOnly) {
    // Guards the fixture itself: a child that SetUp forgot or misnamed is reported here by name,
    // before a later line uses a null member.
    EXPECT_EQ(panel->MissingMembers(), std::vector<std::string>{});
    panel->Refresh();
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    EXPECT_EQ(panel->GoldText->text, player->GetGold().TokenCountText());
    EXPECT_EQ(panel->DiamText->text, std::to_string(player->GetDiamond()));
    // These are copies of the texts, taken before the wallet changes; the next checks compare
    // against them to show that adding diamonds or GDP leaves the labels stale.
    const std::string diamonds = panel->DiamText->text, gdp = panel->GDPText->text;
    Wallet().AddDiamond(7);
    Wallet().AddGDP(500);
    EXPECT_EQ(panel->DiamText->text, diamonds);
    EXPECT_EQ(panel->GDPText->text, gdp);
    // A gold change redraws the three counters together, so the 7 diamonds and 500 GDP added
    // earlier show up now as well.
    Wallet().AddGold(100);
    EXPECT_EQ(panel->DiamText->text, std::to_string(player->GetDiamond()));
    EXPECT_EQ(panel->GDPText->text, player->GetGdp().TokenCountText());
    EXPECT_EQ(panel->GoldText->text, player->GetGold().TokenCountText());
}

TEST_F(PurchasePanelTest, TheButtonsAndTheSliderRunThePanelsOwnOperations) {
    Click(panel->purchaseBtn);
    Click(panel->closeBtn);
    panel->purchaseSlider->SetValue(2.5f);
    EXPECT_EQ(panel->bought, 1);
    EXPECT_EQ(panel->closed, 1);
    // Comparing the whole list checks the value and that the slider reported just once. The exact
    // comparison works because 2.5 has an exact float form.
    EXPECT_EQ(panel->moves, std::vector<float>{2.5f});
}

}  // namespace
}  // namespace Game::testing
