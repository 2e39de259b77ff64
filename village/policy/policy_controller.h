#pragma once
// Policies bought with diamonds. An income-ratio policy raises the base income multiplier for
// good by its percent; an income policy pays at once the village's whole production over its
// number of minutes. A policy can be bought any number of times.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "config/records_village.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "village/policy/policy_model.h"

namespace Game {

class UIPolicyView;

class PolicyController : public Framework::BaseController<PolicyController> {
public:
    static constexpr const char* kRatioBanner = "全体收益+{0}%";

    void Init();
    void ShowPolicies();
    void SetPolicyID(int id) { policyID = id; }
    void RefreshDisplay(int id);
    const TolvaneConfig::PolicyDefine* GetPolicyByID(int id) const;
    // False, with the "NoPolicy" toast, while no policy is selected.
    bool OnBuyBtnClicked();
    enum class Bought { Yes, NothingSelected, Refused, DiamondLacked };
    // Buys the selected policy; `callback` gets the banner text of an income-ratio policy.
    Bought BuyPolicy(const std::function<void(const std::string&)>& callback);
    void DoRatio(int percent);
    // Grants the items and returns the text of the gold the first one paid.
    std::string DoIncome(const std::vector<TolvaneConfig::RewardItem>& rewardItems);

    UIPolicyView* view() const;

    int policyID = -1;
    std::unique_ptr<UIPolicyModel> policyModel;
    engine::Handle<UIPolicyView> policyView;
    int cost = 0;
    int ratio = 0;
    TolvaneConfig::PolicyDefine _policyDefine;
    std::string tmpTxt;
};

}  // namespace Game
