#pragma once
// The base of the village's function buildings (e-commerce, merchants): a rank (Building row) and
// level, raised one rank at a time under the registry's rule for gold alone, the map view turned
// into the new rank, the village saved. Each building says which view is its own and what else
// an upgrade changes.
#include "village/building_model.h"

namespace Game {

class UIBaseBuilding;

class FunctionBuildingModel : public BuildingModel {
public:
    void SetModelToControl() override {}
    bool BuildingUpgrade() override;
    bool GoldIsViewUpgradeBtn(bool isMessagePush) override;
    bool GDPIsViewUpgradeBtn(bool isMessagePush) override { return GoldIsViewUpgradeBtn(isMessagePush); }

protected:
    // The building's view on the map, null while the map has none.
    virtual UIBaseBuilding* MapView() const = 0;
    // After the rank changed and before the village is saved.
    virtual void OnUpgraded() {}
};

}  // namespace Game
