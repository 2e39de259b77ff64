/*
 * Keeps the id of the selected policy and carries out its purchase. The window's cells set the id,
 * the buy button is gated by OnBuyBtnClicked, and BuyPolicy runs once the player confirms. It
 * checks the row, takes the diamonds, applies the reward by the item type of the first reward,
 * then reports to the UI hooks and the SDK. The window is reached through a handle, so calls into
 * it are skipped while there is none.
 */
#include "village/policy/policy_controller.h"

#include <optional>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/core/log.h"
#include "framework/localization.h"
#include "framework/media/fx_manager.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "player/ads/sdk_tool.h"
#include "player/service_hooks.h"
#include "player/stage_property_system.h"
#include "village/building_controller.h"
#include "village/policy/ui_policy_view.h"

namespace Game {
namespace {

using TolvaneConfig::ItemType;

// The kind of a policy: the item type of its first reward.
std::optional<ItemType> KindOf(const TolvaneConfig::PolicyDefine& row) {
    if (row.rewardList.empty()) return std::nullopt;
    return TolvaneConfig::ConfigTool::Instance().ItemTools.GetItemTypeByItemID(row.rewardList.front().ItemID);
}

// An empty optional equals neither value, so a row without rewards fails this test as well. That
// is what makes the later rewardList.front() calls in BuyPolicy valid.
bool IsPolicyKind(std::optional<ItemType> type) { return type == ItemType::Ratio || type == ItemType::Income; }

}  // namespace

void PolicyController::Init() { policyModel = std::make_unique<UIPolicyModel>(); }

UIPolicyView* PolicyController::view() const { return policyView.Get(); }

void PolicyController::ShowPolicies() {
    // The model is built on demand here, so the list can be shown even if the start-up step has
    // not run Init.
    if (!policyModel) Init();
    if (auto* window = view()) window->ShowPolicies(policyModel->PolicyCfgList());
}

void PolicyController::RefreshDisplay(int id) {
    if (auto* window = view())
        if (const auto* row = GetPolicyByID(id)) window->RefreshDisplay(*row);
}

const TolvaneConfig::PolicyDefine* PolicyController::GetPolicyByID(int id) const {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    return tables ? tables->GetPolicyByid(id) : nullptr;
}

bool PolicyController::OnBuyBtnClicked() {
    // -1 stands for no selection; a cell that is switched off sets it back to this value.
    if (policyID != -1) return true;
    Framework::Message::Push(Framework::Localization::Get("NoPolicy"));
    return false;
}

PolicyController::Bought PolicyController::BuyPolicy(const std::function<void(const std::string&)>& callback) {
    if (policyID == -1) {
        Framework::Message::Push(Framework::Localization::Get("NoPolicy"));
        return Bought::NothingSelected;
    }
    const auto* row = GetPolicyByID(policyID);
    // A missing row or a reward of no policy kind is refused before any diamond is spent.
    if (!row || !IsPolicyKind(KindOf(*row))) {
        engine::Log::Error("未知的道具类型 请检查Item表的 Policy " + std::to_string(policyID));
        return Bought::Refused;
    }
    // Row and cost are stored before payment, so after a DiamondLacked result they describe the
    // attempted purchase, not a completed one.
    _policyDefine = *row;
    cost = row->cost;
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    // Payment comes before any reward is granted. A missing wallet ends in the same result and
    // toast as too few diamonds.
    if (!wallet || !wallet->ConsumeDiamond(cost)) {
        engine::Log::Info("钻石不够购买政策");
        Framework::Message::Push(Framework::Localization::Get("DiamondLacked"));
        return Bought::DiamondLacked;
    }
    engine::Log::Info("购买政策花费钻石" + std::to_string(cost));
    if (KindOf(*row) == ItemType::Ratio) {
        ratio = row->rewardList.front().ItemNumber;
        // The ratio is applied before the callback runs, because the window's callback reads the
        // base income again to redraw its bonus text.
        DoRatio(ratio);
        std::string banner = kRatioBanner;
        // The three characters "{0}" give way to the percent: a reward number of 20 turns the
        // banner into "全体收益+20%". The placeholder must stay in kRatioBanner, since replace()
        // throws when find() returns npos.
        banner.replace(banner.find("{0}"), 3, std::to_string(ratio));
        if (callback) callback(banner);
        Framework::UIHooks::FunctionClicked(16, "", "");
    } else {
        tmpTxt = DoIncome(row->rewardList);
        if (auto* window = view()) {
            // The paid rewards fly from the confirmation panel to their counters.
            if (auto* fx = Framework::FXManager::Instance(); fx && window->uiConfirm)
                fx->ShowRewardEffect(row->rewardList, window->uiConfirm->node()->rect().WorldPosition());
            window->FlyIncome("+" + tmpTxt);
        }
        Framework::UIHooks::FunctionClicked(15, "", "");
        SDKTool::OnCurrencyOutPutEvent(tmpTxt, "购买政策扶持获得金币", "", 1001);
    }
    // The kind stays empty in the report when the tables or the item row cannot be found.
    std::string kind;
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig())
        if (const auto* item = t->GetItemByid(row->rewardList.front().ItemID))
            kind = TolvaneConfig::EnumText(item->itemTypeID);
    SDKTool::OnCurrencyConsumeEvent(std::to_string(cost), "购买政策扶持花费钻石", "", kind, 1, std::to_string(cost),
                                    "1002");
    return Bought::Yes;
}

void PolicyController::DoRatio(int percent) {
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddBaseIncomeRatio(percent);
}

std::string PolicyController::DoIncome(const std::vector<TolvaneConfig::RewardItem>& rewardItems) {
    // The reward number counts minutes and is turned into seconds here: 30 asks for the gold of
    // 1800 seconds.
    if (rewardItems.empty()) return "0";
    // The amount is read before the grant: the grant itself changes no output.
    const auto paid = BuildingController::Instance().GetCurPBGold(rewardItems.front().ItemNumber * 60);
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddItem(rewardItems);
    return paid.TokenCountText();
}

}  // namespace Game
