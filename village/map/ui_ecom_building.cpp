/*
 * Links the e-commerce building on the map to the menu and to the upgrade path. Taps go out to
 * MenuController or BuildingController, and a finished upgrade comes back through
 * BuildTransfomistion, which leaves the picture and labels to a callback of the saucer.
 */
#include "village/map/ui_ecom_building.h"

#include "framework/ui/ui_utils.h"
#include "player/menu_controller.h"
#include "player/ui_menu.h"
#include "village/building_controller.h"
#include "village/map/ui_build_ufo_ctrl.h"

namespace Game {

using Framework::CallBack;
using Framework::EventMsgType;

void UIEComBuilding::BindMembers(Framework::UIBinder& b) {
    UIBaseBuilding::BindMembers(b);
    b.Bind(ecomBuildingBtn, "ecomBuildingBtn");
}

void UIEComBuilding::Awake() {
    UIBaseBuilding::Awake();
    if (ecomBuildingBtn) Framework::UIUtils::ButtonAddListener(ecomBuildingBtn, [this] { OpenHub(); });
    auto* self = static_cast<UIBaseBuilding*>(this);
    listeners_.Add(EventMsgType::CommitteeUpgrade, CallBack<>(self, &UIBaseBuilding::RefreshUpGradeBtnView));
    listeners_.Add(EventMsgType::FunctionBuidlingUpgrade, CallBack<>(self, &UIBaseBuilding::RefreshUpGradeBtnView));
}

void UIEComBuilding::SetViewToControl() { BuildingController::Instance().uieComBuilding = this; }

void UIEComBuilding::OpenHub() {
    // Instance is asked for only after HasInstance, so a tap before the menu exists does nothing.
    if (auto* menu = MenuController::HasInstance() ? MenuController::Instance().menuView : nullptr)
        menu->OnManoClicked(ManoType::ecomBuild);
}

void UIEComBuilding::UpgradeView() { BuildingController::Instance().BuildUpgrade(buildId); }

void UIEComBuilding::BuildTransfomistion(int id) {
    UIBaseBuilding::BuildTransfomistion(id);
    RefreshUpGradeBtnView();
    // The callback may run after this view is destroyed, so it holds a handle and skips the swap
    // when the view is gone.
    engine::Handle<UIEComBuilding> self(this);
    UIBuildUFOCtrl::Play(node()->parent(), [self] {
        if (auto* v = self.Get()) {
            v->BuildTransfomistionUpdateUI();
            v->LoadPicture();
        }
    });
}

}  // namespace Game
