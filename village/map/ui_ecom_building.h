#pragma once
// The map view of the e-commerce building: a tap opens the business hub on its e-commerce tab;
// its upgrade button raises the building, whose new rank comes down with the flying saucer.
#include "village/map/ui_base_building.h"

namespace Game {

class UIEComBuilding : public UIBaseBuilding {
public:
    static constexpr std::string_view kUIName = "UIEComBuilding";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* ecomBuildingBtn = nullptr;

    void Awake() override;
    void SetViewToControl() override;
    void UpgradeView() override;
    void BuildTransfomistion(int id) override;
    void OpenHub();

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
