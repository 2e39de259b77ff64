#pragma once
// The merchants building of the village: its rank (building id) and level. Constructing it
// starts the merchants controller; an upgrade widens the enterprises it can host.
#include "config/records_supervisors.h"
#include "village/building_model.h"

namespace Game {

class MerchantBuildingModel : public BuildingModel {
public:
    explicit MerchantBuildingModel(int buildId);

    void SetModelToControl() override {}
    bool BuildingUpgrade() override;
    bool GoldIsViewUpgradeBtn(bool isMessagePush) override;
    bool GDPIsViewUpgradeBtn(bool isMessagePush) override { return GoldIsViewUpgradeBtn(isMessagePush); }
    const TolvaneConfig::MerchantsBuildingDefine* GetCurMerDefine() const;
};

}  // namespace Game
