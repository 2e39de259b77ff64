#pragma once
// One building of the village: its current stage or rank (a Building row) and its level. The
// product buildings, the committee, the e-commerce and the merchants building derive from it.
#include <string>

#include "config/records_village.h"
#include "framework/base_model.h"

namespace Game {

class BuildingModel : public Framework::BaseModel {
public:
    int buildid = 0;
    int level = 0;
    std::string gdpAddition;  // GDP the last upgrade added (shown by the views)

    // One upgrade when the rules allow it; true when it happened.
    virtual bool BuildingUpgrade() = 0;
    // Whether the upgrade is allowed now; with isMessagePush a refusal is told as a toast.
    virtual bool GoldIsViewUpgradeBtn(bool isMessagePush) = 0;
    virtual bool GDPIsViewUpgradeBtn(bool isMessagePush) = 0;

    int buildTypeId() const;
    const TolvaneConfig::BuildingDefine* GetCurBuildDefine() const;
    bool IsCanTransforme() const;
    const TolvaneConfig::BuildingDefine* GetNextBuildingDefine() const;
};

}  // namespace Game
