/*
 * Keeps a building's map view in step with its model. Refresh takes the building id from the
 * window data, then derives the type, name, upgrade button and picture from it; gold and GDP
 * events later re-ask the model for the button alone. A click on that button goes to the
 * UpgradeView of the concrete kind. The upgrade animation state is a single flag shared by all
 * views.
 */
#include "village/map/ui_base_building.h"

#include <any>

#include "engine/assets/atlas.h"
#include "engine/ui/canvas.h"
#include "framework/event_center.h"
#include "framework/my_log.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/window_data.h"
#include "player/building_picture.h"
#include "village/building_controller.h"
#include "village/building_model.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

namespace {
// It belongs to no view and outlives them all, so whoever sets it must also clear it; destroying a
// view does not.
bool gUpgradeAnimationState = false;
}

bool UIBaseBuilding::UpgradeAnimationState() { return gUpgradeAnimationState; }

void UIBaseBuilding::SetUpgradeAnimationState(bool state) {
    gUpgradeAnimationState = state;
    Framework::MyLog::LogColor("Change UpgradeAnimationState:" + std::string(state ? "True" : "False"),
                               Framework::DebugColorType::Yellow);
}

void UIBaseBuilding::BindMembers(Framework::UIBinder& b) {
    b.Bind(buildingName, "buildingName");
    b.Bind(upgradeBtn, "upgradeBtn");
    b.Bind(upgradeFace, "upgradeBtn/face");
    b.Bind(spineParent, "spineParent");
    b.Bind(buildingImage, "spineParent/picture");
}

void UIBaseBuilding::Awake() {
    UIBase::Awake();
    // The handler captures the view itself, and the virtual call picks the kind's own upgrade
    // behaviour at click time.
    if (upgradeBtn) Framework::UIUtils::ButtonAddListener(upgradeBtn, [this] { UpgradeView(); });
    listeners_.Add(EventMsgType::GoldChange, CallBack<>(this, &UIBaseBuilding::RefreshUpGradeBtnView));
    listeners_.Add(EventMsgType::GDPChange, CallBack<>(this, &UIBaseBuilding::GDPRefreshUpGradeBtnView));
}

void UIBaseBuilding::OnDestroy() {
    listeners_.Clear();  // this view's and its kind's, newest first
    UIBase::OnDestroy();
}

void UIBaseBuilding::Refresh() {
    // Without an id in the window data the present buildId stays, so one set by
    // BuildTransfomistion survives. It must be settled before the three calls below, which all
    // look things up by it.
    if (const int* id = Framework::WindowArg<int>(data, UIName(), "data")) buildId = *id;
    BuildTransfomistionUpdateUI();
    RefreshUpGradeBtnView();
    LoadPicture();
}

void UIBaseBuilding::BuildTransfomistionUpdateUI() {
    const auto* row = BuildingController::Instance().GetBuildingDefine(buildId);
    // An unknown id leaves the previous type and name in place.
    if (!row) return;
    buildTypeId = row->typeID;
    if (buildingName) buildingName->text = row->buildName;
}

void UIBaseBuilding::RefreshUpGradeBtnView() {
    if (!upgradeBtn) return;
    auto* model = BuildingController::Instance().GetBuildingModelById(buildId);
    // A building without a model, such as one not built yet, shows no button.
    upgradeBtn->node()->SetActive(model && model->GoldIsViewUpgradeBtn(false));
}

void UIBaseBuilding::GDPRefreshUpGradeBtnView() {
    if (!upgradeBtn) return;
    auto* model = BuildingController::Instance().GetBuildingModelById(buildId);
    upgradeBtn->node()->SetActive(model && model->GDPIsViewUpgradeBtn(false));
}

bool UIBaseBuilding::UpgradeButtonShown() const { return upgradeBtn && upgradeBtn->node()->ActiveSelf(); }

void UIBaseBuilding::SetRevealed(bool revealed) {
    auto* group = node()->GetComponent<engine::CanvasGroup>();
    // The group is added on first use, so views that are never hidden carry none.
    if (!group) group = node()->AddComponent<engine::CanvasGroup>();
    group->alpha = revealed ? 1.0f : 0.0f;
    // Transparency alone would still catch touches, so a hidden building also lets them pass to
    // what lies behind.
    group->blocksRaycasts = revealed;
    group->interactable = revealed;
}

bool UIBaseBuilding::Revealed() const {
    auto* group = node()->GetComponent<engine::CanvasGroup>();
    // No group means SetRevealed was never called, which counts as revealed.
    return !group || group->alpha > 0;
}

void UIBaseBuilding::TransferBtnSetActive(bool isTransfer) {
    // The transform face: gold instead of green.
    if (upgradeFace)
        upgradeFace->color = isTransfer ? engine::Color{255, 190, 40, 255} : engine::Color{90, 200, 90, 255};
}

void UIBaseBuilding::LoadPicture() {
    if (!buildingImage) return;
    const auto* row = BuildingController::Instance().GetBuildingDefine(buildId);
    if (!row) return;
    // The stage's picture in the building atlas (named after its skeleton file); the stage's own
    // colour where there is none.
    const std::string spine = row->buildingSpine;
    // Cuts out the file name between the last slash and the last dot: "Spine/house_1.json" has
    // them at 5 and 13, giving 7 characters from 6, "house_1". Without a slash the unsigned
    // arithmetic wraps round to start at 0, and without a dot the name runs to the end.
    const std::string name = spine.substr(spine.find_last_of('/') + 1, spine.rfind('.') - spine.find_last_of('/') - 1);
    if (auto sprite = engine::Atlases::GetSprite("Assets/GameAssets/Atlas/Building.json", name);
        sprite && sprite->hasPicture) {
        buildingImage->sprite = *sprite;
        // The image's colour tints its sprite, so a placeholder colour from an earlier stage has
        // to be reset to white.
        buildingImage->color = engine::Color::White();
        return;
    }
    buildingImage->color = BuildingPlaceholderColor(*row);
}

}  // namespace Game
