/*
 * Copies the policy table and indexes the reward lists by policy id, then answers lookups from
 * these copies.
 */
#include "village/policy/policy_model.h"

#include "config/config_helper.h"

namespace Game {

void UIPolicyModel::Init() {
    // Clearing first lets Init run again without doubling rows; without tables both containers
    // stay empty.
    policyCfgList_.clear();
    policyRewardItems.clear();
    if (const auto* tables = TolvaneConfig::ConfigHelper::tableConfig()) policyCfgList_ = tables->Policy;
    for (const auto& row : policyCfgList_) policyRewardItems.emplace(row.id, row.rewardList);
}

const TolvaneConfig::PolicyDefine* UIPolicyModel::GetPolicyByID(int id) const {
    // The returned pointer refers into policyCfgList_ and is valid until Init refills it.
    for (const auto& row : policyCfgList_)
        if (row.id == id) return &row;
    return nullptr;
}

int UIPolicyModel::GetDiamondCostByID(int id) const {
    const auto* row = GetPolicyByID(id);
    return row ? row->cost : 0;
}

int UIPolicyModel::GetRadioByID(int id) const {
    auto it = policyRewardItems.find(id);
    return it == policyRewardItems.end() || it->second.empty() ? 0 : it->second.front().ItemNumber;
}

}  // namespace Game
