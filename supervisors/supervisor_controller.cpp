/*
 * Looks supervisors up and carries out their level changes. AddPieceToSupervisor handles the step
 * from level 0 to 1 and LevelUp the later ones. Both pay the pieces, raise Level and fill
 * _upgradeRewardItems before they call UpgradeSupervisor, which renews the bonuses, queues the
 * reward pop-up through GetRewards and broadcasts the change. Init creates the model that nearly
 * everything here reads, and until then the lookups return fallbacks such as null, -1 or 0.
 */
#include "supervisors/supervisor_controller.h"

#include "config/config_helper.h"
#include "framework/event_center.h"
#include "framework/float_tools.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/ui/ui_hooks.h"
#include "player/progress_ports.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/wallet_watch.h"
#include "supervisors/supervisor_figure.h"
#include "supervisors/supervisor_hooks.h"
#include "supervisors/supervisor_reward_forms.h"
#include "village/building_controller.h"

namespace Game {

using Framework::EventCenter;
using Framework::EventMsgType;

SupervisorController::~SupervisorController() = default;

void SupervisorController::Init() {
    supervisorModel = std::make_unique<UISupervisorModel>();
    // Must follow the creation of the model, as the level count is taken from it.
    GetMaxLevel();
    BuildingController::Instance().InitPbModelGoldOut();
}

// The number of level rows of supervisor 1 serves as the top level for all supervisors: 10 rows
// give a MaxLevel of 10. The count is taken again only while it is still 0.
void SupervisorController::GetMaxLevel() {
    if (MaxLevel == 0 && supervisorModel) MaxLevel = static_cast<int>(supervisorModel->GetAllTemplatesByID(1).size());
}

void SupervisorController::Toast(std::string_view key) { Framework::Message::Push(Framework::Localization::Get(key)); }

// The pointer may be null, after a warning in the log, so callers test it before use.
Supervisor* SupervisorController::GetSupervisor(int id) {
    auto* s = supervisorModel ? supervisorModel->GetSupervisorByID(id) : nullptr;
    if (!s) Framework::MyLog::LogWarning("没有该主管，ID为", id);
    return s;
}

// The pointers lead into the model's own map, so writing through them changes the kept data. They
// come in ascending id order.
std::vector<Supervisor*> SupervisorController::GetAllSupervisors() {
    std::vector<Supervisor*> list;
    if (supervisorModel)
        for (auto& [id, s] : supervisorModel->SupervisorDatas.spvsrDic) list.push_back(&s);
    return list;
}

// Includes supervisors still at level 0, as long as the roster shows them.
std::vector<Supervisor*> SupervisorController::GetAllAvailableSupervisors() {
    std::vector<Supervisor*> list;
    for (auto* s : GetAllSupervisors())
        if (s->Unlocked) list.push_back(s);
    return list;
}

// Narrower than the list above: the supervisor must also have reached a level.
std::vector<Supervisor*> SupervisorController::GetAllUnlockedSupervisors() {
    std::vector<Supervisor*> list;
    for (auto* s : GetAllSupervisors())
        if (s->Unlocked && s->Level != 0) list.push_back(s);
    return list;
}

// Looks at the product building only. An owned supervisor that works in an enterprise but in no
// building still counts as idle here.
bool SupervisorController::IsThereAnIdleSupervisor() {
    for (auto* s : GetAllSupervisors())
        if (s->Owned() && s->BuildingTypeID == -1) return true;
    return false;
}

// The counterpart for enterprises, which ignores the product building in the same way.
bool SupervisorController::IsThereAnIdleSupervisorAtEnterprise() {
    for (auto* s : GetAllSupervisors())
        if (s->Owned() && s->EnterpriseID == -1) return true;
    return false;
}

bool SupervisorController::IsSupervisorMaxLevel(int spvsrID) {
    auto* s = GetSupervisor(spvsrID);
    return s && s->Level == MaxLevel;
}

// A cost of -1 means there is no next level to pay for. It has to be ruled out first, because a
// top-level supervisor holds -1 pieces and -1 >= -1 would pass.
bool SupervisorController::CanThisSpvsrUpgrade(const Supervisor& spvsr) const {
    const int cost = GetNextLevelUpgradeCostByIDAndLevel(spvsr.ID, spvsr.Level);
    return cost != -1 && spvsr.PieceNum >= cost;
}

// The fallback is the same -1, so without a model no supervisor counts as upgradable.
int SupervisorController::GetNextLevelUpgradeCostByIDAndLevel(int id, int level) const {
    return supervisorModel ? supervisorModel->GetNextLevelUpgradeCostByIDAndLevel(id, level) : -1;
}

int SupervisorController::GetDiamondCostByIDAndLevel(int id, int level) const {
    return supervisorModel ? supervisorModel->GetDiamondCostByIDAndLevel(id, level) : -1;
}

int SupervisorController::GetPieceCountDownTimeByIDAndLevel(int id, int level) const {
    return supervisorModel ? supervisorModel->GetPieceCountDownTimeByIDAndLevel(id, level) : -1;
}

// Searches by id alone, despite the name.
const TolvaneConfig::SupervisorDefine* SupervisorController::GetSpvsrCfgByIDAndLevel(int id) const {
    return supervisorModel ? supervisorModel->GetSpvsrCfgByID(id) : nullptr;
}

const TolvaneConfig::SupervisorLevelDefine* SupervisorController::GetSpvsrLvlCfgByIDAndLevel(int id, int level) const {
    return supervisorModel ? supervisorModel->GetSpvsrLvlCfgByIDAndLevel(id, level) : nullptr;
}

// Goes through the piece's item row, whose mapID holds the supervisor id. An unknown piece, or no
// table, gives 0.
int SupervisorController::GetSupervisorIDByPieceID(int pieceID) const {
    auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    auto* row = t ? t->GetItemByid(pieceID) : nullptr;
    return row ? row->mapID : 0;
}

int SupervisorController::GetSkinIDBySpvsrIDAndSkinType(int spvsrID, TolvaneConfig::skinType type) const {
    return supervisorModel ? supervisorModel->GetSkinIDBySpvsrIDAndSkinType(spvsrID, type) : 0;
}

int SupervisorController::GetPieceCostByIDAndSkinName(int id, const std::string& skinName) const {
    return supervisorModel ? supervisorModel->GetPieceCostByIDAndSkinName(id, skinName) : 0;
}

int SupervisorController::GetHiddenMissionSpvsrID() const {
    return supervisorModel ? supervisorModel->GetHiddenMissionSpvsrID() : 0;
}

Supervisor* SupervisorController::GetHiddenMissionSpvsr() { return GetSupervisor(GetHiddenMissionSpvsrID()); }

std::string SupervisorController::GetHiddenSpvsrDotPath() const {
    return supervisorModel ? supervisorModel->GetHiddenSpvsrDotPath() : std::string();
}

// At level 0 with 8 pieces and a cost of 10, adding 5 makes 13, pays 10 and leaves level 1 with 3
// pieces. If the cost is not met, only the pieces are shown in a pop-up.
void SupervisorController::AddPieceToSupervisor(int id, int count) {
    auto* s = GetSupervisor(id);
    if (!s) return;
    // Refused before PieceNum is touched, because at the top level that field holds the marker -1
    // and not a count.
    if (s->Level >= MaxLevel) {
        Toast("LevelMax");
        return;
    }
    rewardItemLst.clear();
    s->PieceNum += count;
    Game::TellWallet(s->PieceID, std::to_string(count));
    // Only the first level is taken automatically. From level 1 on, pieces just gather until
    // LevelUp is called.
    if (s->Level == 0 && CanThisSpvsrUpgrade(*s)) {
        s->PieceNum -= GetNextLevelUpgradeCostByIDAndLevel(s->ID, 0);
        s->Level = 1;
        auto rewards = supervisorModel->GetRewardListByIDAndLevel(s->ID, 1);
        _upgradeRewardItems = rewards ? *rewards : std::vector<TolvaneConfig::RewardItem>{};
        UpgradeSupervisor(*s);
        EventCenter::Broadcast(EventMsgType::SpvsrActive);
    } else {
        rewardItemLst.push_back({s->PieceID, count});
        // The form receives a copy of the list, so clearing rewardItemLst at the next call does
        // not affect it.
        UIShowRewardsDataBase::New<UIGetSpvsrRewards>(std::make_shared<UIShowRewardsDataBase::Items>(rewardItemLst));
        UIShowRewardsController::Instance().ShowForm(false);
    }
    // Has to come after payment and level change, so that the flag is judged against the cost of
    // the new level.
    UpdateHasSpvsrUpgrade(*s);
}

void SupervisorController::AddPieceToSupervisorByPieceID(int pieceID, int count) {
    AddPieceToSupervisor(GetSupervisorIDByPieceID(pieceID), count);
}

// The callback runs when the new bonuses are in place and the pop-up is queued, but before the
// view is refreshed and CanUpgrade is renewed.
void SupervisorController::LevelUp(int id, const std::function<void()>& callBack) {
    auto* s = GetSupervisor(id);
    if (!s) return;
    if (s->Level >= MaxLevel) {
        Toast("LevelMax");
        return;
    }
    // The cost belongs to the level being left, so it is looked up before Level rises: going from
    // 2 to 3 pays the cost listed for level 2.
    s->PieceNum -= GetNextLevelUpgradeCostByIDAndLevel(s->ID, s->Level);
    s->Level += 1;
    auto rewards = supervisorModel->GetRewardListByIDAndLevel(s->ID, s->Level);
    _upgradeRewardItems = rewards ? *rewards : std::vector<TolvaneConfig::RewardItem>{};
    UpgradeSupervisor(*s);
    if (callBack) callBack();
    RefreshSupervisorView();
    UpdateHasSpvsrUpgrade(*s);
}

// Expects Level to hold the new level already, and _upgradeRewardItems the rewards that go with
// it.
void SupervisorController::UpgradeSupervisor(Supervisor& s) {
    // Reaching level 1 is an unlock and is not reported to the level-up task. From level 2 on each
    // step counts once.
    if (s.Level != 1) {
        ProgressPorts::Current().ReportTask(static_cast<int>(TolvaneConfig::TaskType::SpvsrLevelUpCount));
    } else if (!s.Unlocked) {
        // A supervisor not yet shown in the roster enters it with its first level, and listeners
        // are told.
        s.Unlocked = true;
        EventCenter::Broadcast(EventMsgType::UnlockHiddenSpvsr);
    }
    // The top level replaces the count with -1, so leftover pieces are dropped. The roster card
    // reads this as a full bar without text.
    if (s.Level == MaxLevel)
        s.PieceNum = -1;
    else
        s.PieceMax = GetNextLevelUpgradeCostByIDAndLevel(s.ID, s.Level);
    // The bonuses are not saved with the supervisor, so they are copied from the level's row. A
    // missing row sets them to 0 and keeps nothing from the old level.
    const auto* row = GetSpvsrLvlCfgByIDAndLevel(s.ID, s.Level);
    s.productAddition = row ? row->productAddition : 0;
    s.eComRisk = row ? row->eComRisk : 0;
    s.popularity = row ? row->popularity : 0;
    s.gdpAddition = row ? row->pveGDPAddition : 0;
    s.enterpriseAddition = row ? row->enterpriseAddition : 0;
    Framework::UIHooks::PlayShortSound("role_levelup");
    // Needs the new bonuses in place, since the upgrade pop-up shows them.
    GetRewards(s.ID);
    // The broadcasts come last, so a listener that reads the supervisor finds its new level and
    // bonuses.
    EventCenter::Broadcast(EventMsgType::SpvrUpRefreshPbGold, s.ID);
    EventCenter::Broadcast(EventMsgType::SpvsrWorkChanged);
    EventCenter::Broadcast(EventMsgType::SpvsrEnterpriseChanged);
}

// CanUpgrade is a stored result, so a change to the pieces or the level has to be followed by this
// call to keep it true.
void SupervisorController::UpdateHasSpvsrUpgrade(Supervisor& supervisor) {
    supervisor.CanUpgrade = CanThisSpvsrUpgrade(supervisor);
    if (supervisorModel) supervisorModel->SetSpvsrUpgradeDotState();
}

// Builds the pop-up from the supervisor's current level and from _upgradeRewardItems, so both must
// be set beforehand.
void SupervisorController::GetRewards(int spvsrID) {
    auto* s = GetSupervisor(spvsrID);
    if (!s) return;
    auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* up = t ? t->GetAdvertiseByid(TolvaneConfig::AdsInfoType::SpvsrUp) : nullptr;
    const auto* contest = t ? t->GetAdvertiseByid(TolvaneConfig::AdsInfoType::BeautyContest) : nullptr;
    // The button captions come from one advert row and the ratio from another. Missing rows give
    // empty captions and a ratio of 1.
    const std::string normalName = up ? up->BtnName0 : std::string();
    const std::string doubleName = up ? up->BtnName1 : std::string();
    const float ratio = contest ? static_cast<float>(contest->Arg2) : 1.0f;
    // Each pop-up keeps its own list: a later level never empties one still waiting in the queue.
    auto items = std::make_shared<UIShowRewardsDataBase::Items>(_upgradeRewardItems);
    // The pop-up's own figure waits hidden until its turn; receiving destroys it.
    engine::Node* figure = MakeSupervisorFigure(*s);
    if (figure) figure->SetActive(false);
    // The handle lets destroyFigure do nothing when the figure is already gone.
    engine::Handle<engine::Node> held(figure);
    auto destroyFigure = [held] {
        if (engine::Node* n = held.Get()) engine::Node::Destroy(n);
    };
    // Level 1 gets the unlock form. Later levels get the upgrade form with the bonuses after the
    // skin's share: a productAddition of 0.2 under a skin of 50 percent is passed on as 0.3.
    if (s->Level == 1) {
        UIShowRewardsDataBase::New<UISpvsrUnlockRewards>(figure, s->Name, items, ShowRewardsItemType::BottomReward,
                                                         ratio, normalName, destroyFigure, doubleName, [] {});
    } else {
        UIShowRewardsDataBase::New<UISpvsrUpgradeRewards>(
            figure, std::to_string(s->Level), Framework::FloatTools::StandardizedPercentValue(s->ProductAddition()),
            Framework::FloatTools::StandardizedPercentValue(s->EComRisk()), s->Name, items,
            ShowRewardsItemType::BottomReward, ratio, normalName, destroyFigure, doubleName, [] {});
    }
    UIShowRewardsController::Instance().ShowForm(false);
}

// Only clears the field and broadcasts nothing, so telling the rest of the game is left to the
// caller.
void SupervisorController::RemoveSupervisorFromProductBuilding(int id) {
    auto* s = supervisorModel ? supervisorModel->GetSupervisorByID(id) : nullptr;
    if (!s) {
        Framework::MyLog::LogError("没有获取到该主管，ID为" + std::to_string(id));
        return;
    }
    s->BuildingTypeID = -1;
}

// Leaves BuildingTypeID alone, as a supervisor may work in both places.
void SupervisorController::RemoveSupFromEnterPrise(int id) {
    auto* s = supervisorModel ? supervisorModel->GetSupervisorByID(id) : nullptr;
    if (!s) {
        Framework::MyLog::LogError("没有找到该主管，ID为" + std::to_string(id));
        return;
    }
    s->EnterpriseID = -1;
}

// Returns the lowest id that matches, or -1. entId must be a real enterprise, because -1 would
// match the first supervisor that has none.
int SupervisorController::GetEnterpriseSupervisorID(int entId) const {
    if (!supervisorModel) return -1;
    for (auto& [id, s] : supervisorModel->SupervisorDatas.spvsrDic)
        if (s.EnterpriseID == entId) return id;
    return -1;
}

void SupervisorController::UnlockSKin(int spvsrID, int skinID) {
    auto* s = GetSupervisor(spvsrID);
    // A supervisor that was found proves the model exists, so the model needs no test of its own.
    if (s) supervisorModel->UnlockSKin(*s, skinID);
}

int SupervisorController::GetSpvsrIDBySkinID(int skinID) const {
    return supervisorModel ? supervisorModel->GetSpvsrIDBySkinID(skinID) : 0;
}

}  // namespace Game
