#pragma once
// The base of the buildings that rise through a chain of ranks (Building rows) for gold alone:
// the committee, the e-commerce and the merchants buildings. An upgrade asks the registry's rule,
// spends the next rank's gold, turns the map view into the new rank and saves the village; each
// building says which view is its own and what else an upgrade changes.
#include "village/building_model.h"

namespace Game {

class UIBaseBuilding;

class RankedBuildingModel : public BuildingModel {
public:
    bool BuildingUpgrade() override;
    bool GoldIsViewUpgradeBtn(bool isMessagePush) override;
    bool GDPIsViewUpgradeBtn(bool isMessagePush) override { return GoldIsViewUpgradeBtn(isMessagePush); }

protected:
    // The building's view on the map, null while the map has none.
    virtual UIBaseBuilding* MapView() const = 0;
    // After the rank changed and before the village is saved: the events and what follows.
    virtual void OnUpgraded() = 0;
};

}  // namespace Game
