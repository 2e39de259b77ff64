/*
 * Runs one production building: its level, its progress towards the next stage and the gold it
 * stores. A timer adds the current output once a second until goldStorageTime is used up, and
 * collecting the gold pays the wallet and starts a new period. An income factor is recomputed when
 * the base income, the supervisor or its skin changes. BuildingUpgrade spends gold and raises the
 * level, and a full set of stars leads on to BuildingTransformation. Views are looked up by
 * building type on each use and may be absent, so the model also works without the map.
 */
#include "village/product_building_model.h"

#include "framework/event_center.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "player/player_system.h"
#include "player/progress_ports.h"
#include "player/service_hooks.h"
#include "player/stage_property_system.h"
#include "player/tutorial/tutorial_reports.h"
#include "village/building_controller.h"
#include "village/map/ui_product_building.h"
#include "village/save_game.h"
#include "village/village_hooks.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

namespace {

float BaseIncome() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    // Without a player system the factor is a neutral 1.
    return player ? player->GetCurrentBaseIncome() : 1.0f;
}

constexpr int kTaskBuildUpgradeCount = 0;

}  // namespace

ProductBuildingModel::ProductBuildingModel(int buildingBuildid_, int buildinglevel_, int curUpgradeProgress_,
                                           TokenNum goldStorage_, int supervisorId_, int goldStorageTime_) {
    // Each id and level exists twice: the building... members are what ToSave writes, the short
    // ones are used for lookups. Both must be changed together.
    buildid = buildingBuildid = buildingBuildid_;
    level = buildinglevel = buildinglevel_;
    curUpgradeProgress = curUpgradeProgress_;
    supervisorId = supervisorId_;
    goldStorageTime = goldStorageTime_;
    goldStorage = goldStorage_;
    // ReadBaseOut needs the id and level, and StartCreateGold needs the remaining time, so both
    // come after the assignments.
    ReadBaseOut();
    StartCreateGold();
    CacheProductConfig = BuildingController::Instance().GetPbDefineById(buildid);
    goldOutImpactFactor = BaseIncome();
    listeners_.Add(EventMsgType::SpvrUpRefreshPbGold, CallBack<int>(this, &ProductBuildingModel::SpvrUpgrade));
    listeners_.Add(EventMsgType::IncomeChange, CallBack<>(this, &ProductBuildingModel::AllIncomeChange));
    listeners_.Add(EventMsgType::SpvsrSkinChanged, CallBack<int>(this, &ProductBuildingModel::SupervisorSkinChanged));
}

ProductBuildingModel::ProductBuildingModel(const ProductBuildingSave& s)
    : ProductBuildingModel(s.buildingBuildid, s.buildinglevel, s.curUpgradeProgress, s.goldStorage, s.supervisorId,
                           s.goldStorageTime) {}

ProductBuildingModel::~ProductBuildingModel() = default;  // the listeners and timers go with their scopes

ProductBuildingSave ProductBuildingModel::ToSave() const {
    // The values follow the member order of ProductBuildingSave, which differs from the
    // constructor's parameter order: the stored gold comes last here but fourth there.
    return {buildingBuildid, buildinglevel, curUpgradeProgress, supervisorId, goldStorageTime, goldStorage};
}

void ProductBuildingModel::ReadBaseOut() {
    const auto* row = BuildingController::Instance().GetPbLevelDefineByTypeId(buildTypeId(), level);
    // A level without a row produces "0".
    goldBaseOut = row ? std::string(row->goldAddition) : std::string("0");
    goldBaseOutToken = TokenNum(goldBaseOut);
}

bool ProductBuildingModel::GoldIsViewUpgradeBtn(bool isMessagePush) {
    return BuildingController::Instance().NewOrUpgradeBuild(buildid, level, isMessagePush);
}

bool ProductBuildingModel::GDPIsViewUpgradeBtn(bool isMessagePush) {
    return BuildingController::Instance().NewOrUpgradeBuild(buildid, level, isMessagePush);
}

std::optional<std::string> ProductBuildingModel::ReceivingGold() {
    // With nothing stored the running period is left alone, and the caller can tell this from a
    // payment by the empty optional.
    if (goldStorage <= 0) return std::nullopt;
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddGold(goldStorage);
    // The text is taken before the storage is emptied, or it would show 0.
    std::string text = goldStorage.TokenCountText();
    goldStorage = TokenNum("0");
    goldStorageTime = CacheProductConfig ? CacheProductConfig->goldStorageTime : 0;
    // The old timer has to go first, otherwise two timers would both add gold each second.
    Framework::Timer::Cancel(createGoldTimer);
    StartCreateGold();
    return text;
}

TokenNum ProductBuildingModel::GetUpperLevelGoldOut() const {
    // Reads the row below the current level: at level 5 this is level 4's output times today's
    // factor. Without such a row the result is 0.
    const auto* row = BuildingController::Instance().GetPbLevelDefineByTypeId(buildTypeId(), level - 1);
    return row ? TokenNum(std::string_view(row->goldAddition)) * goldOutImpactFactor : TokenNum("0");
}

const TolvaneConfig::ProductBuildingLevelDefine* ProductBuildingModel::GetUpgradeBuildingLevelDefine() const {
    return BuildingController::Instance().GetPbLevelDefineByTypeId(buildTypeId(), level + 1);
}

bool ProductBuildingModel::GetPbLevelMax() const {
    return BuildingController::Instance().BuildIsMaxLevel(buildid, level);
}

float ProductBuildingModel::GetCurStarPrgress() const {
    // The casts avoid an integer division, which would give 0 until the stage is full: 3 of 4
    // stars is 0.75.
    return static_cast<float>(curUpgradeProgress) / static_cast<float>(needStars());
}

// The share of one star in percent: 4 stars give 25.
float ProductBuildingModel::NeedStars() const { return 100.0f / static_cast<float>(needStars()); }

// True from one star before the end, when the next upgrade completes the stage: with 5 stars
// needed, from a progress of 4.
bool ProductBuildingModel::WhetherToSwitchPictures() const { return curUpgradeProgress >= needStars() - 1; }

float ProductBuildingModel::GetProgressSpeed() const {
    return (CacheProductConfig ? CacheProductConfig->createGoldTime : 1.0f) * goldOutImpactFactor;
}

void ProductBuildingModel::SetSupervisor(int newSupervisorId) {
    supervisorId = newSupervisorId;
    ChangeImpactFactor(true);
}

void ProductBuildingModel::RemoveSupervisor() {
    // -1 marks a building without a supervisor, and ChangeImpactFactor then adds no bonus.
    supervisorId = -1;
    ChangeImpactFactor(true);
}

// The supervisor's bonus is added to the base income, not multiplied by it.
void ProductBuildingModel::ChangeImpactFactor(bool isRefreshUi) {
    // Rebuilt from the base income instead of adjusted, so repeated events cannot pile up the
    // bonus: a base of 1.5 and an addition of 0.2 give 1.7 however often this runs.
    goldOutImpactFactor = BaseIncome();
    if (supervisorId != -1) {
        goldOutImpactFactor += VillageHooks::Current().ProductAddition(supervisorId);
    }
    if (isRefreshUi) RefreshGoldUi();
}

void ProductBuildingModel::RefreshGoldUi() {
    SetProgressUpdateSpeed();
    if (auto* view = BuildingController::Instance().FindUiPbView(buildTypeId())) view->GoldViewRefreh();
}

void ProductBuildingModel::SetProgressUpdateSpeed() {
    if (auto* view = BuildingController::Instance().FindUiPbView(buildTypeId())) {
        view->SetProgressUpdateSpeed(GetProgressSpeed());
    }
}

void ProductBuildingModel::RefreshProductBuildingTransferBtnImage() {
    if (auto* view = BuildingController::Instance().FindUiPbView(buildTypeId())) {
        view->TransferBtnSetActive(curUpgradeProgress >= needStars() - 1);
    }
}

bool ProductBuildingModel::BuildingUpgrade() {
    if (!GoldIsViewUpgradeBtn(true)) return false;
    auto& registry = BuildingController::Instance();
    // The next level's row is fetched before payment, so no gold is spent when there is no such
    // level.
    const auto* row = GetUpgradeBuildingLevelDefine();
    if (!row) return false;
    cachePbLevelDefine = row;
    gdpAddition = row->GDPAddition;
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    // The last point at which the upgrade can fail; level, progress and GDP are still unchanged.
    if (!wallet || !wallet->ConsumeGold(std::string_view(row->cost))) return false;
    // Tested before the progress is raised: with 5 stars needed and 4 reached, this upgrade
    // completes the stage.
    if (curUpgradeProgress >= needStars() - 1) {
        TutorialReports::SetBuildingTransfer(true);
    }
    wallet->AddGDP(std::string_view(row->GDPAddition));
    ++level;
    ++buildinglevel;
    ++curUpgradeProgress;
    // Has to follow the level change, since it looks up the output by the new level.
    ReadBaseOut();
    auto* view = registry.FindUiPbView(buildTypeId());
    if (view) view->SetBuildingUpgradeProgress(GetCurStarPrgress(), NeedStars());
    RefreshProductBuildingTransferBtnImage();
    if (curUpgradeProgress < needStars()) {
        Framework::UIHooks::PlayShortSound("building_levelup");
    } else {
        // The flags are raised before the call below, because BuildingTransformation takes
        // isHaveUpgrade back when there is no view to play the change.
        BuildingController::TransferState = true;
        registry.isHaveUpgrade = true;
        UIBaseBuilding::SetUpgradeAnimationState(true);
        BuildingTransformation();
    }
    ProgressPorts::Current().ReportTask(kTaskBuildUpgradeCount);
    EventCenter::Broadcast(EventMsgType::ProductBuildingUpgrade);
    RefreshGoldUi();
    return true;
}

void ProductBuildingModel::BuildingTransformation() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    // Granted whenever a stage is completed, even if the building has no further stage to change
    // into.
    if (player) player->Player().isUnlockLuckDraw = true;
    EventCenter::Broadcast(EventMsgType::UnlockLuckDraw);
    auto& registry = BuildingController::Instance();
    if (IsCanTransforme()) {
        // Both ids move on together, and the cached config is read again right after, so that
        // later lookups describe the new stage.
        buildid = buildingBuildid = GetCurBuildDefine()->nextBuildID;
        CacheProductConfig = registry.GetPbDefineById(buildid);
        curUpgradeProgress = 0;  // the save below already holds the new stage's empty progress
        if (auto* view = registry.FindUiPbView(buildTypeId())) {
            view->BuildTransfomistion(buildid);
        } else {
            // No map to play the swap on: nothing may stay locked.
            registry.isHaveUpgrade = false;
        }
        EventCenter::Broadcast(EventMsgType::BuildingTransition, buildid);
        SaveGame();
    }
    EventCenter::Broadcast(EventMsgType::EcomRefreshSpecialty);
    // Also covers a building that cannot transform: it keeps its id and starts again with empty
    // progress.
    curUpgradeProgress = 0;
    if (auto* view = registry.FindUiPbView(buildTypeId())) view->SetBuildingUpgradeProgress(0, NeedStars());
    RefreshProductBuildingTransferBtnImage();
}

void ProductBuildingModel::ResetData() {
    buildingBuildid = buildid;
    buildinglevel = level;
    VerificationProgress();
}

int ProductBuildingModel::GetPreviousNeedStars() const {
    auto& registry = BuildingController::Instance();
    int typeId = buildTypeId(), sum = 0;
    for (const auto& row : registry._buildingDefines()) {
        // Adds up the stars of the same type's earlier stages, which relies on ids rising from
        // stage to stage. For building 13, with stages 11 and 12 needing 5 and 10 stars, the sum
        // is 15.
        if (row.typeID != typeId || row.id >= buildid) continue;
        if (const auto* pb = registry.GetPbDefineById(row.id)) sum += pb->needStars;
    }
    return sum;
}

void ProductBuildingModel::VerificationProgress() {
    int before = GetPreviousNeedStars();
    // Each star is one level, so the earlier stages' stars plus the progress must equal the level.
    // With 15 earlier stars, level 18 means a progress of 3; a level below 15 gives 0, not a
    // negative number.
    if (before + curUpgradeProgress == buildinglevel) return;
    curUpgradeProgress = std::max(0, buildinglevel - before);
}

void ProductBuildingModel::StartCreateGold() {
    // CreateGold runs at each one-second interval and StopCreateGold at the end of the period. The
    // timer is kept in timers_, so its callbacks on `this` end with the model.
    createGoldTimer = timers_.Add(Framework::Timer::RegisterInterval(
        static_cast<float>(goldStorageTime), [this] { StopCreateGold(); }, 1.0f, [this] { CreateGold(); }));
}

void ProductBuildingModel::CreateGold() {
    TokenNum output = CurrentGoldOutPut();
    // The rest of the period is kept in whole seconds for ToSave, rounded down: 59.4 becomes 59. A
    // building loaded from the save goes on from there.
    if (createGoldTimer) goldStorageTime = static_cast<int>(createGoldTimer->GetTimeRemaining());
    goldStorage = goldStorage + output;
}

void ProductBuildingModel::StopCreateGold() {
    Framework::Timer::Cancel(createGoldTimer);
    // The stored gold is untouched; the next period begins when ReceivingGold collects it.
    goldStorageTime = 0;
}

void ProductBuildingModel::SpvrUpgrade(int spvrId) {
    // The event carries a supervisor id, and a building led by someone else ignores it.
    if (spvrId == supervisorId) ChangeImpactFactor(true);
}

void ProductBuildingModel::SupervisorSkinChanged(int superID) {
    if (superID == supervisorId) ChangeImpactFactor(true);
}

void ProductBuildingModel::AllIncomeChange() { ChangeImpactFactor(true); }

}  // namespace Game
