#pragma once
// The map view of a building, placed in its slot: name, picture, an upgrade button shown exactly
// while the building's rule allows an upgrade (asked again on every gold and GDP change), and
// what the kind adds. Views hold no game state: they read the models through the registry.
#include <string_view>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class UIBaseBuilding : public Framework::UIBase {
public:
    int buildId = 0;
    int buildTypeId = 0;
    engine::Text* buildingName = nullptr;
    Framework::MyButton* upgradeBtn = nullptr;
    engine::Image* upgradeFace = nullptr;  // the upgrade button's face
    engine::Node* spineParent = nullptr;
    engine::Image* buildingImage = nullptr;

    // From a product transformation until the reward controller has handled the saucer's end.
    static bool UpgradeAnimationState();
    static void SetUpgradeAnimationState(bool state);

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override {}

    virtual void UpgradeView() = 0;
    virtual void BuildTransfomistion(int id) { buildId = id; }
    virtual void BuildTransfomistionUpdateUI();

    void RefreshUpGradeBtnView();
    void GDPRefreshUpGradeBtnView();
    void TransferBtnSetActive(bool isTransfer);
    bool UpgradeButtonShown() const;
    // A new building waits hidden under the founding smoke. It stays active meanwhile, so that
    // its opening runs to its end and lets the touches through again.
    void SetRevealed(bool revealed);
    bool Revealed() const;

protected:
    void BindMembers(Framework::UIBinder& b) override;
    // The bus listeners of this view and its kinds, removed when it is destroyed.
    Framework::ListenerScope listeners_;
    // The building's picture for its current row (a placeholder colour per chain stage).
    void LoadPicture();
};

}  // namespace Game
