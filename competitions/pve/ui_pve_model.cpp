/*
 * Turns the saved progress into what the PVE screens read: the current row, the rows of its
 * chapter, the supervisor's bonus and the red dot. CurPointID is the source, and UpdatePVEData
 * must follow a change to it, because define and curConfigs are cached pointers into the config
 * table. A win enters through UpdateCurPointID and a dispatch through UpdateDispatchData. CheckDot
 * weighs GDP with the bonus against the current row's target, and runs again on each GDPChange
 * event.
 */
#include "competitions/pve/ui_pve_model.h"

#include "config/config_helper.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "player/menu_controller.h"
#include "player/reddot/red_dot_controller.h"
#include "player/token_num.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_controller.h"

namespace Game {

using TolvaneConfig::PVEDefine;
using TolvaneConfig::PVETypeDefine;

// The dot path is set first because CheckDot gives up on an empty one, and the save is loaded
// before the row is looked up. The first CheckDot runs with no bonus; UpdateDispatchData repeats
// it with the supervisor's.
UIPVEModel::UIPVEModel() {
    LoadRedDotCfg();
    AddDotPath();
    AddSaveEvent();
    saving_ = true;
    LoadData();
    UpdatePVEData();
    UpdateDispatchData();
    listeners_.Add(Framework::EventMsgType::GDPChange, Framework::CallBack<>(this, &UIPVEModel::CheckDot));
}

UIPVEModel::~UIPVEModel() {
    if (saving_) RemoveSaveEvent();
}

const std::vector<PVEDefine>& UIPVEModel::Rows() {
    static const std::vector<PVEDefine> none;
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    return tables ? tables->PVE : none;
}

void UIPVEModel::LoadData() {
    if (auto saved = Framework::DataStore::Read<PVEData>(Framework::DS_Identifier::PVE))
        pveData = *saved;
    else
        pveData = PVEData{};
}

void UIPVEModel::SaveData() { Framework::DataStore::Write(Framework::DS_Identifier::PVE, pveData); }

// ID 0 is a new save: it yields the first row and also writes that row's ID to CurPointID. An
// unknown ID gives null.
const PVEDefine* UIPVEModel::GetConfig(int ID) {
    const auto& rows = Rows();
    if (ID == 0) {
        if (rows.empty()) return nullptr;
        pveData.CurPointID = rows.front().ID;
        return &rows.front();
    }
    for (const auto& row : rows)
        if (row.ID == ID) return &row;
    return nullptr;
}

const PVEDefine* UIPVEModel::GetNextConfig(int ID) const {
    const auto& rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ID == ID) return i + 1 < rows.size() ? &rows[i + 1] : nullptr;
    return nullptr;
}

const std::vector<const PVEDefine*>& UIPVEModel::GetConfigs() {
    curConfigs.clear();
    if (!define) return curConfigs;
    for (const auto& row : Rows())
        if (row.TypeID == define->TypeID) curConfigs.push_back(&row);
    return curConfigs;
}

const PVETypeDefine* UIPVEModel::GetPVETypeConfig(int typeID) const {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (!tables) return nullptr;
    for (const auto& row : tables->PVEType)
        if (row.TypeID == typeID) return &row;
    return nullptr;
}

const PVETypeDefine* UIPVEModel::GetCurPVETypeConfig() {
    const PVEDefine* row = GetCurConfig();
    return row ? GetPVETypeConfig(row->TypeID) : nullptr;
}

const PVEDefine* UIPVEModel::GetCurConfig() {
    if (!define) UpdatePVEData();
    return define;
}

void UIPVEModel::UpdatePVEData() {
    define = GetConfig(pveData.CurPointID);
    GetConfigs();
    CheckDot();
}

void UIPVEModel::UpdateCurPointID() {
    pveData.BackPointID = pveData.CurPointID;
    // Taken while define is still the won row; UpdatePVEData below replaces it.
    pveData.BackOrder = define ? define->Order : 0;
    if (const PVEDefine* next = GetNextConfig(pveData.CurPointID)) {
        pveData.CurPointID = next->ID;
        UpdatePVEData();
    } else {
        pveData.isDone = true;
    }
}

void UIPVEModel::UpdateDispatchData() {
    if (pveData.spvsrID > 0 && SupervisorController::HasInstance()) {
        auto& supervisors = SupervisorController::Instance();
        if (Supervisor* s = supervisors.GetSupervisor(pveData.spvsrID)) {
            supervisor = *s;
            const auto* level = supervisors.GetSpvsrLvlCfgByIDAndLevel(s->ID, s->Level);
            GDPAddition = level ? level->pveGDPAddition : 0.0f;
        }
    }
    CheckDot();
}

void UIPVEModel::CheckDot() {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* unlock = tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::UnlockPVE) : nullptr;
    const TokenNum gdp = Wallet::Gdp();
    if (!unlock || gdp < TokenNum(unlock->String_Arg0) || !define || dotPath.empty()) return;
    // With a target of 1000, a GDP of 850 and a bonus of 0.2, 850 * 1.2 = 1020 lights the dot;
    // without the bonus it stays dark. Below the unlock GDP the dot is left as it was.
    const bool reach = !pveData.isDone && gdp * (1.0f + GDPAddition) >= TokenNum(define->Target);
    RedDotController::Instance().ChangeValue(dotPath, reach ? 1 : 0);
}

void UIPVEModel::LoadRedDotCfg() {
    pveDotCfg = MenuController::Instance().GetDotCfgByModuleType(TolvaneConfig::ModuleType::PVE);
}

void UIPVEModel::AddDotPath() {
    if (!pveDotCfg) return;
    dotPath = pveDotCfg->path;
    RedDotController::Instance().GetTreeNode(dotPath);
}

}  // namespace Game
