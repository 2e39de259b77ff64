/*
 * Looks up supervisor skins in the config table and sets the red dots on the wardrobe's cards. The
 * model keeps a pointer to the skin rows for searches by supervisor, while searches by skin go
 * through the controller, which reads the table afresh. The dot checks take their answer from the
 * detail window's model.
 */
#include "supervisors/ui/skin_controller.h"

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui/ui_skin_view.h"
#include "supervisors/ui_spvsr_detail.h"

namespace Game {

void UISkinModel::LoadConfig() {
    auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    // Points into the config table without copying it, so the rows handed out below are borrowed
    // too. Without a table the pointer is null and searches by supervisor return empty lists.
    skinCfgs = t ? &t->SupervisorSkin : nullptr;
}

std::vector<const TolvaneConfig::SupervisorSkinDefine*> UISkinModel::GetSkinCfgBySpvsrID(int id) const {
    std::vector<const TolvaneConfig::SupervisorSkinDefine*> rows;
    if (skinCfgs)
        for (const auto& row : *skinCfgs)
            if (row.id == id) rows.push_back(&row);
    return rows;
}

std::vector<int> UISkinModel::GetSkinsIDBySpvsrID(int id) const {
    std::vector<int> ids;
    for (const auto* row : GetSkinCfgBySpvsrID(id)) ids.push_back(row->skinID);
    return ids;
}

// An unknown skin gives an empty name.
std::string UISkinModel::GetSkinNameBySkinID(int skinID) const {
    const auto* row = SkinController::Instance().GetSupervisorSkinDefine(skinID);
    return row ? row->skinName : std::string();
}

std::optional<TolvaneConfig::RewardItem> UISkinModel::GetCostItemBySkinID(int skinID) const {
    const auto* row = SkinController::Instance().GetSupervisorSkinDefine(skinID);
    if (!row) return std::nullopt;
    return row->costType;
}

void SkinController::Init() { SkinModel = std::make_unique<UISkinModel>(); }

// The id is resolved on each call, so no record pointer is kept here; the initial id of 0 gives
// null.
Supervisor* SkinController::GetSupervisor() const {
    return SupervisorID > 0 ? SupervisorController::Instance().GetSupervisor(SupervisorID) : nullptr;
}

// The first row with the id wins; null means no table or no such row.
const TolvaneConfig::SupervisorSkinDefine* SkinController::GetSupervisorSkinDefine(int skinID) const {
    auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (!t) return nullptr;
    for (const auto& row : t->SupervisorSkin)
        if (row.skinID == skinID) return &row;
    return nullptr;
}

void SkinController::CheckTargetBuySkinState(SkinItem& item, const Supervisor& supervisor) {
    auto& detail = UISpvsrDetailController::Instance();
    const bool on = detail.spvsrModel && detail.spvsrModel->CanAffordSwimSuit(supervisor);
    // Both dot checks write this same image, on or off, so when both run on one card the later
    // call decides. A missing detail model turns the dot off.
    if (item.redDotImage) item.redDotImage->SetActive(on);
}

void SkinController::CheckSpvsrTargetSkinWearState(SkinItem& item, const Supervisor& supervisor, int skinID) {
    auto& detail = UISpvsrDetailController::Instance();
    const bool on = detail.spvsrModel && detail.spvsrModel->CheckSpvsrTargetSkinWearState(supervisor, skinID);
    if (item.redDotImage) item.redDotImage->SetActive(on);
}

}  // namespace Game
