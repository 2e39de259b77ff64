#pragma once
// The village map on the headless host: the village started, the window manager on the build's
// content, the map and arrow windows opened as start-up opens them, and helpers to find views
// and press their buttons.
#include "framework/ui/my_button.h"
#include "tests/village/village_fixture.h"
#include "village/map/build_button.h"
#include "village/map/ui_arrow.h"
#include "village/map/ui_back_ground.h"
#include "village/map/ui_committee.h"
#include "village/map/ui_product_building.h"

namespace Game::testing {

class VillageMapTest : public VillageTest {
protected:
    void SetUp() override;
    void OpenMap();

    UIBackGround* Map();
    UIArrow* Arrows();
    UIProductBuilding* ProductView(int typeId);
    UICommittee* CommitteeView();
    BuildButton* Sign(int typeId);
    // A tap on the button, as the pointer's click delivers it.
    static void Click(Framework::MyButton* button);
};

}  // namespace Game::testing
