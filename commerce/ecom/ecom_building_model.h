#pragma once
// The e-commerce building of the village. Making it starts the e-commerce controller, so the
// warehouse, the market and the lives left exist exactly while the village has the building.
#include "config/records_supervisors.h"
#include "village/ranked_building_model.h"

namespace Game {

class EComBuildingModel : public RankedBuildingModel {
public:
    explicit EComBuildingModel(int id);
    void SetModelToControl() override {}

    const TolvaneConfig::EComBuildingDefine* GetCurEComDefine() const;

protected:
    UIBaseBuilding* MapView() const override;
    void OnUpgraded() override;
};

}  // namespace Game
