/*
 * Drives the map's windows through the UI manager and reads the views back from the village
 * controllers' own handles, so the lookups depend on OpenMap having shown the windows.
 */
#include "tests/village/map_fixture.h"

#include "engine/core/node.h"
#include "framework/ui/ui_manager.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"

namespace Game::testing {

void VillageMapTest::SetUp() {
    VillageTest::SetUp();
    Framework::UIManager::Instance().Init();
    StepFrames(1);
}

void VillageMapTest::OpenMap() {
    Framework::UIManager::Instance().ShowUIForms<UIBackGround>();
    Framework::UIManager::Instance().ShowUIForms<UIArrow>();
    StepFrames(2);
}

UIBackGround* VillageMapTest::Map() { return BackGroundController::Instance().uiBackGround.Get(); }
UIArrow* VillageMapTest::Arrows() { return BackGroundController::Instance().uiArrow.Get(); }
UIProductBuilding* VillageMapTest::ProductView(int typeId) {
    return BuildingController::Instance().FindUiPbView(typeId);
}
UICommittee* VillageMapTest::CommitteeView() { return BuildingController::Instance().uiCommittee.Get(); }

// Needs the map open, since Map() is dereferenced unchecked; find keeps a type without a sign from
// being inserted, and gives null.
BuildButton* VillageMapTest::Sign(int typeId) {
    auto it = Map()->dicBuildBtn.find(typeId);
    return it == Map()->dicBuildBtn.end() ? nullptr : it->second;
}

void VillageMapTest::Click(Framework::MyButton* button) {
    // A null button fails the test but returns only from Click, so the caller's next lines still
    // run.
    ASSERT_NE(button, nullptr);
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

}  // namespace Game::testing
