#pragma once
// The e-commerce building of the village: its rank (a Building row) and level, raised one rank at
// a time under the registry's rule. Making it starts the e-commerce controller, so the warehouse,
// the market and the lives left exist exactly while the village has the building.
#include "config/records_supervisors.h"
#include "village/building_model.h"

namespace Game {

class EComBuildingModel : public BuildingModel {
public:
    explicit EComBuildingModel(int id);

    const TolvaneConfig::EComBuildingDefine* GetCurEComDefine() const;
    void SetModelToControl() override {}
    bool BuildingUpgrade() override;
    bool GoldIsViewUpgradeBtn(bool isMessagePush) override;
    bool GDPIsViewUpgradeBtn(bool isMessagePush) override { return GoldIsViewUpgradeBtn(isMessagePush); }
};

}  // namespace Game
