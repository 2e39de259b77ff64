#pragma once
// The merchants building on the village map: a tap opens the business hub on its merchants page;
// its upgrade button raises the building (more enterprises to invest in).
#include "village/map/ui_base_building.h"

namespace Game {

class UIMerchantBuilding : public UIBaseBuilding {
public:
    static constexpr std::string_view kUIName = "UIMerchantBuilding";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* merBuildingBtn = nullptr;

    void Awake() override;
    void SetViewToControl() override;
    void UpgradeView() override;
    void BuildTransfomistion(int id) override;
    void OnMerBuildingClicked();

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
