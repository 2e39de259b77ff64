#pragma once
// The policies on offer: the Policy rows in table order and each policy's reward list. Nothing of
// a purchase is kept here; its effect lives in the player record and the wallet.
#include <map>
#include <vector>

#include "config/records_shared.h"
#include "config/records_village.h"
#include "framework/base_model.h"

namespace Game {

class UIPolicyModel : public Framework::BaseModel {
public:
    UIPolicyModel() { Init(); }
    void SetModelToControl() override {}

    // Reads the rows and fills the reward lists again (the first row of an id wins).
    void Init();
    const std::vector<TolvaneConfig::PolicyDefine>& PolicyCfgList() const { return policyCfgList_; }
    const TolvaneConfig::PolicyDefine* GetPolicyByID(int id) const;
    int GetDiamondCostByID(int id) const;
    // The amount of the first reward item: percent for an income-ratio policy, minutes for an
    // income policy; 0 for an unknown id or an empty list.
    int GetRadioByID(int id) const;

    std::map<int, std::vector<TolvaneConfig::RewardItem>> policyRewardItems;

private:
    std::vector<TolvaneConfig::PolicyDefine> policyCfgList_;
};

}  // namespace Game
