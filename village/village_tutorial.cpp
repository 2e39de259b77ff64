/*
 * Registers callbacks with TutorialSteps through which the guide finds village buttons, asks
 * whether a step can run and scrolls the map. The callbacks capture nothing and look up the map,
 * building or committee view again on each call, so they can be registered before those views
 * exist. A finder answers null when its view is absent or the member name is not one it knows.
 */
#include "village/village_tutorial.h"

#include "player/tutorial/tutorial_steps.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/map/back_ground_move.h"
#include "village/map/build_button.h"
#include "village/map/ui_back_ground.h"
#include "village/map/ui_committee.h"
#include "village/map/ui_product_building.h"

namespace Game {
namespace {

UIBackGround* Map() {
    return BackGroundController::HasInstance() ? BackGroundController::Instance().uiBackGround.Get() : nullptr;
}

// The mover sits on the map's own node, so without a map there is none and the scroll actions
// below do nothing.
BackGroundMove* Mover() {
    UIBackGround* map = Map();
    return map ? map->node()->GetComponent<BackGroundMove>() : nullptr;
}

}  // namespace

void ConnectTutorialToVillage() {
    using Framework::MyButton;
    TutorialSteps::SetFinder(TutorialTarget::BuildSlot, [](std::string_view member, int index) -> MyButton* {
        UIBackGround* map = Map();
        // Here index is a zero-based position: with 5 slots, 0 to 4 pass and 5 gives null. The
        // negative test must come before the cast to size_t, which would turn -1 into a huge
        // position.
        if (!map || member != "buildBtn" || index < 0 || index >= static_cast<int>(map->buildBtnList.size()))
            return nullptr;
        BuildButton* slot = map->buildBtnList[static_cast<std::size_t>(index)];
        return slot ? slot->buildBtn : nullptr;
    });
    // A slot's building already stands (or is going up): nothing left to build; one the player
    // cannot pay for yet waits for the gold without holding the village up.
    TutorialSteps::SetReadiness(TutorialTarget::BuildSlot, [](std::string_view, int index) {
        UIBackGround* map = Map();
        // A slot that cannot be looked up reports Ready, not Done, so the step is not taken as
        // finished just because the map is absent.
        if (!map || index < 0 || index >= static_cast<int>(map->buildBtnList.size())) return StepReadiness::Ready;
        BuildButton* slot = map->buildBtnList[static_cast<std::size_t>(index)];
        if (!slot || !slot->node()->ActiveSelf()) return StepReadiness::Done;
        if (slot->buildBtn && !slot->buildBtn->IsInteractable()) return StepReadiness::Done;
        // A slot with buildId 0 has no building to check the founding of, so it skips
        // CanStartFounding and cannot end up as Later.
        if (slot->buildId == 0) return StepReadiness::Ready;
        return BackGroundController::Instance().CanStartFounding(slot->buildId) ? StepReadiness::Ready
                                                                                : StepReadiness::Later;
    });
    TutorialSteps::SetFinder(TutorialTarget::ProductBuildingView, [](std::string_view member, int typeId) -> MyButton* {
        if (!BuildingController::HasInstance()) return nullptr;
        // The guide's number is a building type id here, not a list position as for the build
        // slots.
        UIProductBuilding* view = BuildingController::Instance().FindUiPbView(typeId);
        if (!view) return nullptr;
        if (member == "upgradeBtn") return view->upgradeBtn;
        if (member == "recycleGoldButton") return view->recycleGoldButton;
        if (member == "setSupervisorBtn") return view->setSupervisorBtn;
        return nullptr;
    });
    // The committee's upgrade shows only while one can be made; a village whose committee has
    // risen already has done what the step teaches.
    TutorialSteps::SetReadiness(TutorialTarget::CommitteeView, [](std::string_view member, int) {
        UICommittee* committee =
            BuildingController::HasInstance() ? BuildingController::Instance().uiCommittee.Get() : nullptr;
        auto& village = BuildingController::Instance();
        const bool risen = village.committeeModel && village.committeeModel->level > 1;
        const bool offered = committee && member == "upgradeBtn" && committee->upgradeBtn &&
                             committee->upgradeBtn->node()->ActiveInHierarchy();
        // Done needs both conditions: level 2 with the button hidden is Done, but level 2 with it
        // showing, or level 1 without it, is Ready. For a member other than upgradeBtn, offered is
        // false and the level alone decides.
        return !offered && risen ? StepReadiness::Done : StepReadiness::Ready;
    });
    TutorialSteps::SetFinder(TutorialTarget::CommitteeView, [](std::string_view member, int) -> MyButton* {
        UICommittee* committee =
            BuildingController::HasInstance() ? BuildingController::Instance().uiCommittee.Get() : nullptr;
        if (!committee) return nullptr;
        if (member == "upgradeBtn") return committee->upgradeBtn;
        if (member == "clickBtn") return committee->clickBtn;
        return nullptr;
    });
    TutorialSteps::SetAction(TutorialFeatureAction::MapMoveScreen, [](bool isRight) {
        if (BackGroundMove* move = Mover()) move->MoveScreen(isRight);
    });
    TutorialSteps::SetAction(TutorialFeatureAction::MapTutorialMoveScreen, [](bool isRight) {
        if (BackGroundMove* move = Mover()) move->TutorialMoveScreen(isRight);
    });
}

}  // namespace Game
