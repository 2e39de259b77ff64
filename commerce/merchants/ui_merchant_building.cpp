/*
 * Connects the merchants building on the map with the menu and the building controller. A tap asks
 * the menu view for its merchantBuild page, while an upgrade request goes to BuildingController
 * with this building's id.
 */
#include "commerce/merchants/ui_merchant_building.h"

#include "framework/ui/ui_utils.h"
#include "player/menu_controller.h"
#include "player/ui_menu.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/map/ui_back_ground.h"

namespace Game {

void UIMerchantBuilding::BindMembers(Framework::UIBinder& b) {
    UIBaseBuilding::BindMembers(b);
    b.Bind(merBuildingBtn, "merBuildingBtn");
}

void UIMerchantBuilding::Awake() {
    UIBaseBuilding::Awake();
    Framework::UIUtils::ButtonAddListener(merBuildingBtn, [this] { OnMerBuildingClicked(); });
}

void UIMerchantBuilding::SetViewToControl() { BuildingController::Instance().uiMerchantBuilding = this; }

// Does nothing while the menu controller or its view does not exist yet.
void UIMerchantBuilding::OnMerBuildingClicked() {
    if (auto* menu = MenuController::HasInstance() ? MenuController::Instance().menuView : nullptr)
        menu->OnManoClicked(ManoType::merchantBuild);
}

void UIMerchantBuilding::UpgradeView() { BuildingController::Instance().BuildUpgrade(buildId); }

// The base class handles the new id first; the picture and upgrade button are redrawn after it.
// The effect plays at the parent node's anchored position, or at the origin without a parent.
void UIMerchantBuilding::BuildTransfomistion(int id) {
    UIBaseBuilding::BuildTransfomistion(id);
    if (auto* map = BackGroundController::Instance().uiBackGround.Get())
        map->PlayBuildingUpgrade(node()->parent() ? node()->parent()->rect().anchoredPosition : engine::Vec2{});
    LoadPicture();
    BuildTransfomistionUpdateUI();
    RefreshUpGradeBtnView();
}

}  // namespace Game
