// The wardrobe, opened from the detail window on the real templates: the worn skin selected a
// frame after opening, buying with exactly the price, wearing and its bonus, the carousel's
// release rule, and the one-off guide's last steps.
#include <gtest/gtest.h>

#include "engine/ui/ui_event.h"
#include "framework/event_center.h"
#include "framework/media/spine_tools.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/tutorial/tutorial_controller.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisors_install.h"
#include "supervisors/ui/skin_controller.h"
#include "supervisors/ui/skin_snap.h"
#include "supervisors/ui/ui_skin_view.h"
#include "supervisors/ui/ui_spvsr_detail_view.h"
#include "supervisors/ui_spvsr_detail.h"
#include "tests/supervisors/supervisor_fixture.h"

namespace Game::testing {
namespace {

using Framework::EventMsgType;

// Calls the button's click handler directly, after checking that it could be seen. A failed ASSERT
// leaves only this helper, so the calling test runs on with the failure recorded.
void ClickShown(Framework::MyButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->node()->ActiveInHierarchy());
    engine::PointerEventData e;
    button->OnPointerClick(e);
}
// A null node counts as hidden, as does one whose parent is switched off. The template below does
// the same for components, through their node.
bool Shown(const engine::Node* n) { return n && n->ActiveInHierarchy(); }
template <class C>
bool Shown(const C* c) {
    return c && c->node()->ActiveInHierarchy();
}

// A negative v moves ahead. The two middle cases share item 2 and v -80 and differ only in the
// sign of x: at 40 the card has yet to arrive, so item 2 wins, while at -40 it has passed, so the
// release goes on to item 3. At either end the target stays within items 1 to 3. A slow release
// onto the current card reports no skin, but the fast ones at the ends do name the skin already
// selected.
TEST(SkinSnapTest, TheReleaseRule) {
    struct Case {
        const char* name;
        int nearest;
        float x, v;
        int current, item, skin;  // skin -1: the selection stays
    };
    // Three skins: items 1 to 3 show skins 0 to 2.
    const Case cases[] = {
        {"slow onto the selected card", 2, 10, 20, 1, 2, -1},
        {"slow onto the next card", 3, -30, -40, 1, 3, 2},
        {"fast ahead, the card still past the slot", 2, 40, -80, 0, 2, 1},
        {"fast ahead, the card behind the slot", 2, -40, -80, 0, 3, 2},
        {"fast back from the first skin", 1, -20, 90, 0, 1, 0},
        {"fast ahead from the last skin", 3, -30, -90, 2, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SkinRelease r = SkinSnapTarget(c.nearest, c.x, c.v, c.current, 1, 3);
        EXPECT_EQ(r.item, c.item);
        EXPECT_EQ(r.skin.value_or(-1), c.skin);
    }
}

class WardrobeTest : public SupervisorTest {
protected:
    // The listeners hold `this`, so they must not outlive the fixture. They are added before any
    // window opens, so the counters take in every event a test causes.
    void SetUp() override {
        SupervisorTest::SetUp();
        Framework::UIManager::Instance().Init();
        SupervisorController::Instance().AddPieceToSupervisor(2, 10);  // supervisor 2 owned
        Framework::EventCenter::AddListener(EventMsgType::SpvsrSkinUnlocked,
                                            Framework::CallBack<>([this] { ++unlocked; }));
        Framework::EventCenter::AddListener(EventMsgType::SpvsrSkinChanged,
                                            Framework::CallBack<int>([this](int id) { changed.push_back(id); }));
        StepFrames(1);
    }
    // Opens the detail window of supervisor 2, then its wardrobe.
    UISkinView* OpenWardrobe() {
        // Goes through the detail window's own button, so that SkinController gets its supervisor
        // from the click and not from the test. Returns null when either window is not loaded, so
        // callers assert on the result first.
        UISpvsrDetailController::Instance().SetModelId(2);
        Framework::UIManager::Instance().ShowUIForms<UISpvsrDetailView>();
        StepFrames(2);
        auto* detail = Framework::UIManager::Instance().FindLoaded<UISpvsrDetailView>();
        if (!detail) return nullptr;
        ClickShown(detail->skinBtn);
        // The worn skin is selected a frame after opening. Two frames let that happen, so callers
        // can read curSkinIndex straight away.
        StepFrames(2);
        return Framework::UIManager::Instance().FindLoaded<UISkinView>();
    }
    // Writes the balance straight into the player, so a case can stand exactly at the price or one
    // below it.
    static void SetPieces(int n) { Framework::SystemControl::Get<PlayerSystem>()->Player().FragmentNum = n; }
    static int Pieces() { return Framework::SystemControl::Get<PlayerSystem>()->Player().FragmentNum; }
    int unlocked = 0;
    // The event carries the supervisor's id, not the skin's: wearing skin 202 adds a 2 here.
    std::vector<int> changed;
};

TEST_F(WardrobeTest, OpeningSelectsTheWornSkinAFrameLater) {
    auto& spvsr = Spvsr(2);
    // Skin 202 is owned and worn before the window opens. It is second in the list, so a selection
    // of index 1 can't be mistaken for the default 0.
    spvsr.skins[202] = true;
    SupervisorController::Instance().supervisorModel->SetSkin(spvsr, 202);
    auto* wardrobe = OpenWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_EQ(SkinController::Instance().SupervisorID, 2);
    EXPECT_EQ(wardrobe->skinIDs, (std::vector<int>{201, 202, 203}));
    EXPECT_EQ(wardrobe->curSkinIndex, 1);
    EXPECT_EQ(wardrobe->shownSkinID, 202);
    EXPECT_TRUE(Shown(wardrobe->wearedReminder));
    EXPECT_FALSE(Shown(wardrobe->buyBtn));
    EXPECT_FALSE(Shown(wardrobe->changeBtn));
    // The curtain opens and is gone after its animation.
    ASSERT_NE(wardrobe->curtainSkeleton, nullptr);
    EXPECT_TRUE(Shown(wardrobe->curtainSkeleton));
    StepSeconds(1.2);
    EXPECT_FALSE(Shown(wardrobe->curtainSkeleton));
}

TEST_F(WardrobeTest, BuyingWithExactlyThePriceThenWearingChangesTheBonusAndSurvivesARestart) {
    // One less than the price of 20, to test the refusal first and then the exact amount.
    SetPieces(19);
    auto* wardrobe = OpenWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_EQ(wardrobe->curSkinIndex, 0);  // the default skin is worn
    ASSERT_EQ(wardrobe->_skinItems.size(), 3u);
    SkinItem* swim = wardrobe->_skinItems[1].Get();
    ASSERT_NE(swim, nullptr);
    EXPECT_TRUE(Shown(swim->mask));
    EXPECT_EQ(swim->SkinPropertyTxt->text, "全属性加成5 %");
    ClickShown(swim->selfBtn);
    EXPECT_EQ(wardrobe->curSkinIndex, 1);
    EXPECT_EQ(wardrobe->shownSkinID, 202);
    ASSERT_TRUE(Shown(wardrobe->buyBtn));
    EXPECT_EQ(wardrobe->cost->text, "20");

    ClickShown(wardrobe->buyBtn);  // one piece short
    EXPECT_EQ(toasts.back(), "服装碎片不足，无法购买皮肤");
    EXPECT_EQ(Pieces(), 19);
    EXPECT_EQ(unlocked, 0);

    SetPieces(20);
    ClickShown(wardrobe->buyBtn);
    // The handler is called directly because the first purchase has hidden the button, and
    // ClickShown would fail on it. The second call must neither take pieces nor send another
    // unlock event.
    wardrobe->OnBuyBtnClicked();  // a second tap of the same purchase
    EXPECT_EQ(Pieces(), 0);
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(Spvsr(2).skins.at(202));
    EXPECT_FALSE(Shown(swim->mask));
    EXPECT_FALSE(Shown(wardrobe->buyBtn));
    ASSERT_TRUE(Shown(wardrobe->changeBtn));
    wardrobe->RefreshSkinItems();
    // Item indices start one above skin indices, so item 2 is skin index 1, the swimsuit. Binding
    // the card again makes it show the new ownership.
    wardrobe->OnGetItemByIndex(swim->node(), 2);
    EXPECT_TRUE(Shown(swim->redDotImage));  // owned, never worn

    // Read after the purchase and before wearing, so the comparison below measures wearing alone.
    // The card's 5 % means a factor of 1.05: an addition of 100 would become 105.
    const float before = Spvsr(2).ProductAddition();
    ClickShown(wardrobe->changeBtn);
    EXPECT_EQ(changed, std::vector<int>{2});
    EXPECT_EQ(Spvsr(2).CurSkinId, 202);
    EXPECT_FLOAT_EQ(Spvsr(2).ProductAddition(), before * 1.05f);
    EXPECT_TRUE(Shown(wardrobe->wearedReminder));
    EXPECT_FALSE(Shown(wardrobe->changeBtn));
    EXPECT_FALSE(Shown(swim->redDotImage));
    EXPECT_TRUE(Spvsr(2).skinChanged.at(202));
    // The detail window beneath dresses its figure too.
    const engine::Skeleton* detailFigure =
        Framework::UIManager::Instance().FindLoaded<UISpvsrDetailView>()->_skeletonGraphic;
    ASSERT_NE(detailFigure, nullptr);
    const std::string swimsuit = Framework::SpineAnimationTool::SkinNameOf(202);
    ASSERT_FALSE(swimsuit.empty());
    EXPECT_EQ(detailFigure->initialSkinName, swimsuit);
    // The name alone would not prove that the figure was dressed, so the attachments in use are
    // compared with those of the named skin as well.
    const engine::SkeletonSkin* worn = detailFigure->data()->FindSkin(swimsuit);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(detailFigure->skin().attachments, worn->attachments);

    // Spvsr(2) is looked up again after the restart, so these checks read the reloaded state and
    // not a reference taken earlier.
    RestartSupervisors();
    EXPECT_EQ(Spvsr(2).CurSkinId, 202);
    EXPECT_TRUE(Spvsr(2).skins.at(202));
    EXPECT_FLOAT_EQ(Spvsr(2).ProductAddition(), before * 1.05f);
}

TEST_F(WardrobeTest, ASkinPricedInDiamondsWithTooFewSaysSo) {
    auto* wardrobe = OpenWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    // The jump takes an item index: item 3 is skin index 2, which is skin 203.
    wardrobe->OnJumpBtnClicked(3);
    ASSERT_EQ(wardrobe->curSkinIndex, 2);
    ClickShown(wardrobe->buyBtn);
    EXPECT_EQ(toasts.back(), "钻石不足");
    EXPECT_FALSE(Spvsr(2).skins.at(203));
}

TEST_F(WardrobeTest, TheOneOffGuideSelectsTheThirdSkinAfterTheFirstFrameSelection) {
    // Must be set before the window opens. The default skin is still selected first, and the guide
    // moves on to index 2 within the next 0.3 s, which is nine frames.
    TutorialController::Instance().isWeakGuide = true;
    auto* wardrobe = OpenWardrobe();
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_EQ(wardrobe->curSkinIndex, 0);
    StepSeconds(0.3);
    EXPECT_EQ(wardrobe->curSkinIndex, 2);
    EXPECT_EQ(wardrobe->shownSkinID, 203);
}

}  // namespace
}  // namespace Game::testing
