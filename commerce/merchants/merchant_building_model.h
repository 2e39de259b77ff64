#pragma once
// The merchants building of the village. Constructing it starts the merchants controller; an
// upgrade widens the enterprises it can host.
#include "config/records_supervisors.h"
#include "village/ranked_building_model.h"

namespace Game {

class MerchantBuildingModel : public RankedBuildingModel {
public:
    explicit MerchantBuildingModel(int buildId);
    void SetModelToControl() override {}

    const TolvaneConfig::MerchantsBuildingDefine* GetCurMerDefine() const;

protected:
    UIBaseBuilding* MapView() const override;
    void OnUpgraded() override;
};

}  // namespace Game
