/*
 * Holds the data behind the detail window and carries out the seat changes made there. The model
 * caches the three level lists of the supervisor picked through SetModelId and counts supervisors
 * for two wardrobe dots. It counts once while it is constructed and again when one of the events
 * registered in Init fires, so the roster has to be loaded first for the opening counts to mean
 * anything. The controller passes lookups on to the roster model, answering with an empty list
 * when there is none, and clears both the old seat and the target seat before it fills one.
 */
#include "supervisors/ui_spvsr_detail.h"

#include "framework/system_control.h"
#include "player/menu_controller.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_hooks.h"
#include "supervisors/supervisor_seats.h"
#include "village/building_controller.h"
#include "village/product_building_model.h"

namespace Game {

using Framework::CallBack;
using Framework::EventMsgType;

// The order matters: the paths are read from the config, registered with the red dot tree, and
// only then given values. An unlocked skin can leave the buy count and join the wear count, so
// that event recounts both, while wearing a skin touches the wear count alone.
void UISpvsrDetailModel::Init() {
    spvsrID = lastID = 0;
    LoadConfig();
    AddDotPath();
    CheckAllSkinWearDot();
    CheckAllBuySkinDot();
    listeners_.Add(EventMsgType::IslandFragment, CallBack<>(this, &UISpvsrDetailModel::CheckAllBuySkinDot));
    listeners_.Add(EventMsgType::SpvsrActive, CallBack<>(this, &UISpvsrDetailModel::CheckAllBuySkinDot));
    listeners_.Add(EventMsgType::SpvsrSkinUnlocked, CallBack<>(this, &UISpvsrDetailModel::CheckAllSkinWearAndBuyDot));
    listeners_.Add(EventMsgType::SpvsrSkinChanged, CallBack<int>(this, &UISpvsrDetailModel::OnSkinChanged));
}

void UISpvsrDetailModel::LoadConfig() {
    auto& menu = MenuController::Instance();
    auto* buy = menu.GetDotCfgByModuleType(TolvaneConfig::ModuleType::BuySkin);
    auto* wear = menu.GetDotCfgByModuleType(TolvaneConfig::ModuleType::ChangeSkin);
    _buySkinFullPath = buy ? buy->path : std::string();
    _wearSkinFullPath = wear ? wear->path : std::string();
}

// A path is empty when the config has no row for its module type; it is left out here and
// ChangeRedDotValue ignores it later.
void UISpvsrDetailModel::AddDotPath() {
    std::vector<std::string> paths;
    for (const auto* p : {&_buySkinFullPath, &_wearSkinFullPath})
        if (!p->empty()) paths.push_back(*p);
    RedDotController::Instance().AddPaths(paths);
}

void UISpvsrDetailModel::SetSpvsrID(int id) {
    spvsrID = id;
    // Picking the same supervisor again keeps the cached lists. lastID starts at 0, so passing 0
    // to a fresh model builds nothing.
    if (id == lastID) return;
    OnModelIDChanged();
    lastID = id;
}

void UISpvsrDetailModel::OnModelIDChanged() {
    auto* roster = SupervisorController::Instance().supervisorModel.get();
    if (!roster) return;
    Levels = roster->GetLevelsByID(spvsrID);
    Additions = roster->GetAdditionsByID(spvsrID);
    Risks = roster->GetRisksByID(spvsrID);
    ++listBuilds;
}

// True only for a supervisor above level 0 whose swim skin is listed in skins but not yet owned,
// with enough fragments in hand. With a price of 100, 100 fragments are enough and 99 are not;
// once the skin is owned the answer is false whatever the balance.
bool UISpvsrDetailModel::CanAffordSwimSuit(const Supervisor& spvsr) const {
    auto* roster = SupervisorController::Instance().supervisorModel.get();
    if (!roster || spvsr.Level == 0) return false;
    const int swim = roster->GetSkinIDBySpvsrIDAndSkinType(spvsr.ID, TolvaneConfig::skinType::swim);
    auto it = spvsr.skins.find(swim);
    if (it == spvsr.skins.end() || it->second) return false;
    const int price = roster->GetPieceCostByIDAndSkinName(spvsr.ID, "swimsuit");
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    return player && player->Player().FragmentNum >= price;
}

void UISpvsrDetailModel::CheckAllBuySkinDot() {
    int n = 0;
    for (auto* s : SupervisorController::Instance().GetAllSupervisors())
        if (s->Level != 0 && CanAffordSwimSuit(*s)) ++n;
    // Written even when the count is 0, so that an earlier count does not stay on the dot.
    ChangeRedDotValue(_buySkinFullPath, n);
}

// An owned skin counts while its skinChanged entry is still false. A skin with no entry there is
// passed over: with skins 1 and 2 owned and only 2 entered as false, it is skin 2 that makes this
// true.
bool UISpvsrDetailModel::CheckSpvsrSkinWearState(const Supervisor& supervisor) const {
    for (const auto& [skin, owned] : supervisor.skins) {
        if (!owned) continue;
        auto it = supervisor.skinChanged.find(skin);
        if (it != supervisor.skinChanged.end() && !it->second) return true;
    }
    return false;
}

// Looks at the worn mark alone; whether the skin is owned is left to the caller.
bool UISpvsrDetailModel::CheckSpvsrTargetSkinWearState(const Supervisor& supervisor, int skinID) const {
    auto it = supervisor.skinChanged.find(skinID);
    return it != supervisor.skinChanged.end() && !it->second;
}

void UISpvsrDetailModel::CheckAllSkinWearDot() {
    int n = 0;
    for (auto* s : SupervisorController::Instance().GetAllSupervisors())
        if (s->Owned() && CheckSpvsrSkinWearState(*s)) ++n;
    ChangeRedDotValue(_wearSkinFullPath, n);
}

void UISpvsrDetailModel::CheckAllSkinWearAndBuyDot() {
    CheckAllSkinWearDot();
    CheckAllBuySkinDot();
}

void UISpvsrDetailModel::ChangeRedDotValue(const std::string& path, int value) {
    if (!path.empty()) RedDotController::Instance().ChangeValue(path, value);
}

// ---- the controller ----

void UISpvsrDetailController::Init() { spvsrModel = std::make_unique<UISpvsrDetailModel>(); }

void UISpvsrDetailController::SetModelId(int id) {
    if (spvsrModel) spvsrModel->SetSpvsrID(id);
}

std::vector<int> UISpvsrDetailController::GetLevelsByID(int id) const {
    auto* roster = SupervisorController::Instance().supervisorModel.get();
    return roster ? roster->GetLevelsByID(id) : std::vector<int>{};
}

std::vector<float> UISpvsrDetailController::GetAdditionsByID(int id) const {
    auto* roster = SupervisorController::Instance().supervisorModel.get();
    return roster ? roster->GetAdditionsByID(id) : std::vector<float>{};
}

std::vector<float> UISpvsrDetailController::GetRisksByID(int id) const {
    auto* roster = SupervisorController::Instance().supervisorModel.get();
    return roster ? roster->GetRisksByID(id) : std::vector<float>{};
}

int UISpvsrDetailController::GetDiamondCostByIDAndLevel(int id, int level) const {
    return SupervisorController::Instance().GetDiamondCostByIDAndLevel(id, level);
}

// Example: supervisor 7 sits in building 3 and goes to building 5, where 9 sits. Seat 3 is
// cleared, then 9 leaves seat 5, then 7 is seated there. An unknown supervisor or building changes
// nothing.
void UISpvsrDetailController::SetSpvsrToProductBuilding(int buildingTypeID, int spvsrID) {
    auto* spvsr = SupervisorController::Instance().GetSupervisor(spvsrID);
    auto* building = BuildingController::Instance().GetPbModelByTypeIdQuiet(buildingTypeID);
    if (!spvsr || !building) return;
    if (spvsr->BuildingTypeID != -1) SupervisorSeats::RemoveSupervisor(spvsr->BuildingTypeID);
    // A building holds one supervisor: the one sitting there now goes idle rather than keep a
    // seat that is no longer its own.
    if (building->supervisorId != -1 && building->supervisorId != spvsrID)
        SupervisorSeats::RemoveSupervisor(buildingTypeID);
    // Set after the removals, because the old seat is found through this field; -1 in it means no
    // seat.
    spvsr->BuildingTypeID = buildingTypeID;
    SupervisorSeats::SetSuperVisor(buildingTypeID, *spvsr);
}

void UISpvsrDetailController::SetSpvsrToEnterprise(int entId, int spvsrID) {
    auto& hooks = SupervisorHooks::Current();
    auto* spvsr = SupervisorController::Instance().GetSupervisor(spvsrID);
    // Enterprises come with the merchants building; until then there is none to work in.
    if (!spvsr || !hooks.SetEnterpriseSupervisor) return;
    if (spvsr->EnterpriseID != -1) hooks.RemoveEnterpriseSupervisor(spvsr->EnterpriseID);
    // An enterprise holds one supervisor, as a building does: the one seated there goes idle.
    const int holder = SupervisorController::Instance().GetEnterpriseSupervisorID(entId);
    if (holder != -1 && holder != spvsrID) hooks.RemoveEnterpriseSupervisor(entId);
    // As with buildings, the old EnterpriseID has to be used for the removal above before it is
    // overwritten here.
    spvsr->EnterpriseID = entId;
    hooks.SetEnterpriseSupervisor(entId, spvsrID);
}

}  // namespace Game
