/*
 * Shows the one arrow that leads to the other village screen and sets up the swipe component on
 * the map. Arrow taps call MoveScreen, and the end of each move calls Refresh, which swaps the
 * arrows.
 */
#include "village/map/ui_arrow.h"

#include "framework/ui/ui_utils.h"
#include "village/back_ground_controller.h"
#include "village/map/ui_back_ground.h"

namespace Game {

void UIArrow::BindMembers(Framework::UIBinder& b) {
    b.Bind(liftBtn, "liftBtn");
    b.Bind(rightBtn, "rightBtn");
}

void UIArrow::SetViewToControl() { BackGroundController::Instance().uiArrow = this; }

void UIArrow::Awake() {
    UIBase::Awake();
    // The swipe area is the village map itself, so a swipe may start on a building.
    if (auto* map = BackGroundController::Instance().uiBackGround.Get()) {
        // Reuses a mover already on the map, so reopening this window does not stack a second one.
        backGroundMove = map->node()->GetComponent<BackGroundMove>();
        if (!backGroundMove) backGroundMove = map->node()->AddComponent<BackGroundMove>();
        backGroundMove->curRecTran = map->node();
    }
    if (backGroundMove) {
        backGroundMove->Init();
        // The mover lives on the map's node and may outlast this window, hence the handle.
        engine::Handle<UIArrow> self(this);
        backGroundMove->onMoveComplete = [self] {
            if (auto* me = self.Get()) me->Refresh();
        };
    }
    if (liftBtn)
        Framework::UIUtils::ButtonAddListener(liftBtn, [this] {
            if (backGroundMove) backGroundMove->MoveScreen(false);
        });
    if (rightBtn)
        Framework::UIUtils::ButtonAddListener(rightBtn, [this] {
            if (backGroundMove) backGroundMove->MoveScreen(true);
        });
}

void UIArrow::Refresh() {
    if (!liftBtn || !rightBtn) return;
    liftBtn->node()->SetActive(false);
    rightBtn->node()->SetActive(false);
    // Without a mover the village counts as not on the right, so the right arrow shows.
    const bool onRight = backGroundMove && backGroundMove->screenType == ScreenType::R;
    (onRight ? liftBtn : rightBtn)->node()->SetActive(true);
}

}  // namespace Game
