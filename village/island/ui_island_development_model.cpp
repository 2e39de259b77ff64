/*
 * Holds the island's progress and works out level, experience limit and income bonus from the gold
 * bars spent. Spending runs from ReduceProp through AddExp to UpdateData, which climbs the levels
 * and broadcasts each one; the IslandProp broadcast then tells the views to redraw. The unlock
 * conditions are compared with the config row read at construction. Replies about the daily
 * counters set the reward flags, and these drive the red dots.
 */
#include "village/island/ui_island_development_model.h"

#include <algorithm>
#include <limits>

#include "config/config_helper.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/json/json.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "framework/system_control.h"
#include "player/menu_controller.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/server_port.h"
#include "player/net/time_record.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/stage_property_system.h"
#include "player/ui_services.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/village_hooks.h"

namespace Game {
namespace {

using Framework::CallBack;
using Framework::EventMsgType;
using TolvaneConfig::ModuleType;

StagePropertySystem* Purse() { return Framework::SystemControl::Get<StagePropertySystem>(); }

PlayerData* Record() {
    auto* players = Framework::SystemControl::Get<PlayerSystem>();
    return players ? &players->Player() : nullptr;
}

std::string DotPath(ModuleType type) {
    if (!MenuController::HasInstance()) return {};
    const auto* row = MenuController::Instance().GetDotCfgByModuleType(type);
    return row ? row->path : std::string();
}

void SetDot(const std::string& path, int value) {
    if (!path.empty() && RedDotController::HasInstance()) RedDotController::Instance().ChangeValue(path, value);
}

}  // namespace

// The order matters. LoadUnlockData changes the loaded islandData, the level comes from its
// spending, and the experience limit and profit need that level. The dot paths must be filled
// before AskCounters, because SetDot ignores an empty path and a reply would then leave no badge.
UIIslandDevelopmentModel::UIIslandDevelopmentModel() {
    AddSaveEvent();
    LoadData();
    LoadUnlockData();
    GetCurExpAndLV();
    UpdateCurMaxExp();
    CurProfit = GetProfitWithLevel(Level);
    unlockPath = DotPath(ModuleType::IslandUnlock);
    goldBarPath = DotPath(ModuleType::IslandGoldBar);
    suitPiecePath = DotPath(ModuleType::IslandSuitPiece);
    buildingUpgradePath = DotPath(ModuleType::IslandBuildingUpgrade);
    AskCounters();
    if (RedDotController::HasInstance())
        RedDotController::Instance().AddPaths({unlockPath, goldBarPath, suitPiecePath, buildingUpgradePath});
    AddListeners();
}

UIIslandDevelopmentModel::~UIIslandDevelopmentModel() { RemoveSaveEvent(); }

void UIIslandDevelopmentModel::LoadData() {
    // A saved record is taken as it is: buildings added to the table since then are filled in
    // later by GetBuildingLV, at level 0.
    if (auto saved = Framework::DataStore::Read<IslandData>(Framework::DS_Identifier::IslandDevelop)) {
        islandData = *saved;
        return;
    }
    islandData = IslandData{};
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig())
        for (const auto& row : t->IslandBuildingInitInfo) islandData.IslandBuildingLV.emplace(row.ID, 0);
}

void UIIslandDevelopmentModel::SaveData() {
    Framework::DataStore::Write(Framework::DS_Identifier::IslandDevelop, islandData);
}

void UIIslandDevelopmentModel::LoadUnlockData() {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = t ? t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::IslandUnlock) : nullptr;
    if (row && row->intList_Arg0.size() >= 2) {
        conditionBuildID = row->intList_Arg0[0];
        chapterID = row->intList_Arg0[1];
        chapterGDP = row->String_Arg0;
    } else {
        // Without its row the island cannot say what opens it: it stays closed.
        engine::Log::Error("IslandUnlock 配置缺失，海岛保持锁定");
        // CommitteeReached needs buildid >= this value, so the largest int fails for every smaller
        // id and keeps the three-part test in SceneIsUnlock false.
        conditionBuildID = std::numeric_limits<int>::max();
    }
    // The badge checks read this flag; SceneIsUnlock keeps it true once it was loaded true.
    islandData.isUnLockScene = SceneIsUnlock();
}

bool UIIslandDevelopmentModel::CommitteeReached() const {
    if (!BuildingController::HasInstance() || !BuildingController::Instance().committeeModel) return false;
    return BuildingController::Instance().committeeModel->buildid >= conditionBuildID;
}

// Strictly greater: with chapterID 12 the condition fails at point 12 and holds from 13.
bool UIIslandDevelopmentModel::ChapterReached() const { return VillageHooks::Current().GetCurPVEPointID() > chapterID; }

bool UIIslandDevelopmentModel::GdpReached() const { return Wallet::Gdp() >= TokenNum(chapterGDP); }

bool UIIslandDevelopmentModel::SceneIsUnlock() const {
    return islandData.isUnLockScene || (CommitteeReached() && ChapterReached() && GdpReached());
}

int UIIslandDevelopmentModel::LevelRows() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? static_cast<int>(t->IslandLevel.size()) : 0;
}

const TolvaneConfig::IslandLevelDefine* UIIslandDevelopmentModel::GetCurIslandLevelDefine() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (!t) return nullptr;
    for (const auto& row : t->IslandLevel)
        if (row.currentLevel == Level) return &row;
    return nullptr;
}

const TolvaneConfig::IslandLevelDefine* UIIslandDevelopmentModel::GetNextIslandLevelDefine() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    // With three rows and Level 3, 3 < 4 ends the search here: the top level has no next row.
    if (!t || LevelRows() < Level + 1) return nullptr;
    for (const auto& row : t->IslandLevel)
        if (row.currentLevel == Level + 1) return &row;
    return nullptr;
}

// The cost is a total since the start, not the price of one step; -1 means that no row has this
// level.
int UIIslandDevelopmentModel::GetMaxExpWithLevel(int level) const {
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig())
        for (const auto& row : t->IslandLevel)
            if (row.currentLevel == level) return row.cost;
    return -1;
}

float UIIslandDevelopmentModel::GetProfitWithLevel(int level) const {
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig())
        for (const auto& row : t->IslandLevel)
            if (row.currentLevel == level) return row.additionalNum;
    return -1;
}

// Rebuilds the level from the saved total. With costs 10, 30 and 60 for levels 1 to 3 and 35
// spent, levels 1 and 2 pass, 35 < 60 stops the loop and Level is 2.
void UIIslandDevelopmentModel::GetCurExpAndLV() {
    CurExp = islandData.CumulativeConsumption;
    Level = 0;
    for (int level = 1; level <= LevelRows(); ++level) {
        if (CurExp < GetMaxExpWithLevel(level)) break;
        Level = level;
    }
}

// The min keeps the limit at the top row once the last level is reached: with three rows, Level 3
// asks for level 3 again and not for 4.
void UIIslandDevelopmentModel::UpdateCurMaxExp() { MaxExp = GetMaxExpWithLevel(std::min(Level + 1, LevelRows())); }

// Loops because one payment can pass several levels. With costs 10, 30 and 60, a jump from 5 to 35
// raises Level to 1, then 2, and stops at the limit 60, with one IslandUpgrade for each level.
void UIIslandDevelopmentModel::UpdateData() {
    while (Level < LevelRows() && CurExp >= MaxExp) {
        const float before = CurProfit;
        ++Level;
        UpdateCurMaxExp();
        CurProfit = GetProfitWithLevel(Level);
        // Only the difference is added: from 0.05 to 0.08 the base income ratio gains 0.03.
        if (auto* purse = Purse()) purse->AddBaseIncomeRatio(CurProfit - before);
        Framework::EventCenter::Broadcast(EventMsgType::IslandUpgrade);
    }
}

// Inserts a missing id at level 0, so IsBuildingUpgrade, which walks this map, covers that
// building from then on.
int UIIslandDevelopmentModel::GetBuildingLV(int id) {
    return islandData.IslandBuildingLV.try_emplace(id, 0).first->second;
}

const TolvaneConfig::IslandBuildingLevelDefine* UIIslandDevelopmentModel::GetCurBuildingDefine(int id,
                                                                                               int level) const {
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig())
        for (const auto& row : t->IslandBuildingLevel)
            if (row.typeID == id && row.currentLevel == level) return &row;
    return nullptr;
}

const TolvaneConfig::IslandBuildingLevelDefine* UIIslandDevelopmentModel::GetNextBuildingDefine(int id,
                                                                                                int level) const {
    // Null when the building has no row above this level; level 0 yields the row for building it.
    return GetCurBuildingDefine(id, level + 1);
}

void UIIslandDevelopmentModel::UpdateBuildingLV(int id, int level) { islandData.IslandBuildingLV[id] = level; }

int UIIslandDevelopmentModel::GoldBars() {
    const auto* record = Record();
    return record ? record->IslandProp : 0;
}

int UIIslandDevelopmentModel::Fragments() {
    const auto* record = Record();
    return record ? record->FragmentNum : 0;
}

bool UIIslandDevelopmentModel::ReduceProp(int value) {
    auto* record = Record();
    // All refusals come before the first change, so false leaves bars and experience untouched.
    if (!record || value < 0 || record->IslandProp < value) return false;
    record->IslandProp -= value;
    // The bars are deducted first, because listeners of AddExp's broadcast read GoldBars.
    AddExp(value);
    return true;
}

bool UIIslandDevelopmentModel::ReduceFragment(int value) {
    auto* purse = Purse();
    return purse && value >= 0 && purse->ConsumeSkinPieces(value);
}

void UIIslandDevelopmentModel::AddExp(int value) {
    // The saved total and its running copy rise together; otherwise the level derived at the next
    // load would differ from the one shown now.
    islandData.CumulativeConsumption += value;
    CurExp += value;
    UpdateData();
    // Sent last, so that listeners draw the new level and limit.
    Framework::EventCenter::Broadcast(EventMsgType::IslandProp);
}

std::vector<TolvaneConfig::RewardItem> UIIslandDevelopmentModel::GetRrwards() const {
    const auto* row = GetCurIslandLevelDefine();
    return row ? row->rewardItem : std::vector<TolvaneConfig::RewardItem>{};
}

std::vector<TolvaneConfig::RewardItem> UIIslandDevelopmentModel::GetPiecesRrwards() const {
    const auto* row = GetCurIslandLevelDefine();
    return row ? row->piecesNum : std::vector<TolvaneConfig::RewardItem>{};
}

void UIIslandDevelopmentModel::CheckGoldBarState() {
    if (!islandData.isUnLockScene) return;
    // 1 stands for bars still to be taken today, 0 clears the dot.
    SetDot(goldBarPath, islandData.alreadyGetGoldBarReward ? 0 : 1);
}

void UIIslandDevelopmentModel::CheckPieceState() {
    if (!islandData.isUnLockScene) return;
    SetDot(suitPiecePath, islandData.alreadyGetPieceReward ? 0 : 1);
    CheckBuildingUpgradState();
}

bool UIIslandDevelopmentModel::IsBuildingUpgrade() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (!t) return false;
    const int held = GoldBars();
    for (const auto& [id, level] : islandData.IslandBuildingLV) {
        // Below level 10 the next level's row; from level 10 on the building's own row.
        const auto* row = t->GetIslandBuildingLevelByID(level < 10 ? id + level + 1 : id + level);
        if (row && held >= row->cost) return true;
    }
    return false;
}

void UIIslandDevelopmentModel::CheckBuildingUpgradState() { SetDot(buildingUpgradePath, IsBuildingUpgrade() ? 1 : 0); }

void UIIslandDevelopmentModel::Get(int index, std::function<void(std::optional<int>)> reply) {
    // The caller's callback is moved into the closure, since the answer may come after Get has
    // returned.
    auto onText = [reply = std::move(reply)](const std::optional<std::string>& text) {
        if (!text) return reply(std::nullopt);
        auto r = ReadReply<RecordNumRespond>(*text);
        // A reply that does not parse or is not a success says nothing about today.
        reply(r && r->code == 1 ? std::optional<int>(r->data) : std::nullopt);
    };
    const std::string address =
        ServerPort::Address(TolvaneConfig::RequestType::TimeRecord) + "?index=" + std::to_string(index);
    ServerPort::Get(address, onText);
}

void UIIslandDevelopmentModel::SetGoldBarReward(std::optional<int> usesLeft) {
    // After a failed question the flag keeps its value. With 1 use left it becomes false and an
    // open island's dot 1; with 0 uses it becomes true and the dot 0.
    if (!usesLeft) return;
    islandData.alreadyGetGoldBarReward = *usesLeft <= 0;
    CheckGoldBarState();
}

void UIIslandDevelopmentModel::SetPieceReward(std::optional<int> usesLeft) {
    if (!usesLeft) return;
    islandData.alreadyGetPieceReward = *usesLeft <= 0;
    CheckPieceState();
}

void UIIslandDevelopmentModel::AskCounters() {
    // The model lives for the run (the controller owns it), so the replies may find it.
    Get(kGoldBarCounter, [this](std::optional<int> left) { SetGoldBarReward(left); });
    Get(kPieceCounter, [this](std::optional<int> left) { SetPieceReward(left); });
}

void UIIslandDevelopmentModel::AddListeners() {
    // Added before the early return, so the counters are asked again each new day whatever the
    // committee's rank.
    listeners_.Add(EventMsgType::NextDayNotify, CallBack<>(this, &UIIslandDevelopmentModel::AskCounters));
    if (CommitteeReached()) return;
    listeners_.Add(EventMsgType::CommitteeUpgrade, CallBack<>(this, &UIIslandDevelopmentModel::CheckCommitte));
    listeners_.Add(EventMsgType::ChapterChanged, CallBack<>(this, &UIIslandDevelopmentModel::CheckChapter));
    listeners_.Add(EventMsgType::GDPChange, CallBack<>(this, &UIIslandDevelopmentModel::CheckGdp));
}

void UIIslandDevelopmentModel::CheckCommitte() {
    if (!CommitteeReached()) return;
    SetDot(unlockPath, 1);
    // Removal takes an equal CallBack of the same object and method. It makes the check one-shot:
    // later committee upgrades do not raise the dot again.
    listeners_.Remove(EventMsgType::CommitteeUpgrade, CallBack<>(this, &UIIslandDevelopmentModel::CheckCommitte));
}

void UIIslandDevelopmentModel::CheckChapter() {
    if (!ChapterReached()) return;
    SetDot(unlockPath, 1);
    listeners_.Remove(EventMsgType::ChapterChanged, CallBack<>(this, &UIIslandDevelopmentModel::CheckChapter));
}

void UIIslandDevelopmentModel::CheckGdp() {
    if (!GdpReached()) return;
    SetDot(unlockPath, 1);
    // Without the removal each later GDP change would set a cleared dot back to 1.
    listeners_.Remove(EventMsgType::GDPChange, CallBack<>(this, &UIIslandDevelopmentModel::CheckGdp));
}

}  // namespace Game
