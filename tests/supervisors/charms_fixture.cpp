/*
 * Starts the charm feature on top of the village fixture and gives the tests their hands and eyes:
 * opening the panel, tapping buttons, reading badges and closing the reward pop-up. SetUp and
 * RestartCharms both go through StartCharms, so a restarted game comes up by the same steps as a
 * new one.
 */
#include "tests/supervisors/charms_fixture.h"

#include "engine/core/node.h"
#include "engine/ui/ui_event.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "player/menu_controller.h"
#include "player/reddot/red_dot_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "supervisors/charms/charms_install.h"
#include "supervisors/charms/rune_cell.h"
#include "supervisors/charms/ui_rune_view.h"

namespace Game::testing {

void CharmsTest::SetUp() {
    VillageTest::SetUp();
    StartCharms();
}

void CharmsTest::RestartCharms() {
    RestartVillage();
    // The node belonged to the window tree of before the restart; with null here the next
    // OpenPanel makes a new one.
    holder_ = nullptr;
    StartCharms();
}

void CharmsTest::StartCharms() {
    InstallCharms();
    RegisterRewardWindows();
    MenuController::Instance().Init();
    RedDotController::Instance().Init();
    UIRuneController::Instance().Init();
    Framework::UIManager::Instance().Init();
    StepFrames(1);
}

int CharmsTest::Badge(const std::string& path) { return RedDotController::Instance().GetValue(path); }

UIRuneView* CharmsTest::OpenPanel() {
    if (!holder_) {
        // The holder window's charm tab: the whole screen here.
        holder_ = engine::Node::Create("RunePanel", Framework::UIRoot::Instance()->normalRoot);
        // Anchors from 0 to 1 with no extra size make the holder exactly as large as its parent.
        holder_->rect().anchorMin = {0, 0};
        holder_->rect().anchorMax = {1, 1};
        holder_->rect().sizeDelta = {0, 0};
    }
    auto* view = Framework::UIManager::Instance().ShowUIPrefabs<UIRuneView>(holder_, {}, true);
    StepFrames(1);
    return view;
}

RuneCell* CharmsTest::Cell(Rune r) {
    auto& cells = UIRuneController::Instance().runeCells;
    // A lookup with find adds no entry, so asking for a charm without a cell leaves the map as it
    // was.
    auto it = cells.find(r);
    return it == cells.end() ? nullptr : it->second.Get();
}

void CharmsTest::Tap(Framework::MyButton* button) {
    // A failed ASSERT leaves only Tap, not the test that called it.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->node()->ActiveInHierarchy());
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

bool CharmsTest::PopUpShown() {
    auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
    // A closed window can still be loaded, so being found is not enough.
    return view && view->node()->ActiveInHierarchy();
}

void CharmsTest::ClosePopUp() {
    auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
    ASSERT_NE(view, nullptr);
    Tap(view->closeButton);
}

bool CharmsTest::Shown(engine::Node* n) { return n && n->ActiveInHierarchy(); }

}  // namespace Game::testing
