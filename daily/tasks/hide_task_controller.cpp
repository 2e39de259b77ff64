/*
 * Runs the hidden-task chain around one saved model: the current task number, the positions still
 * to find and the claim count. A committee change tests first for failure, then for waiting, and
 * then places a picture if the holder is empty, since each step reads flags set before it. A find
 * arrives as an event, drops the position at randomPos and draws another; an empty list opens the
 * claim, which moves to the next task or ends the chain.
 */
#include "daily/tasks/hide_task_controller.h"

#include "config/config_helper.h"
#include "daily/tasks/hide_task_item.h"
#include "engine/assets/asset_manager.h"
#include "engine/media/skeleton.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "framework/my_log.h"
#include "framework/random_util.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/map/ui_back_ground.h"

namespace Game {
HideTaskController::~HideTaskController() {
    if (registered_) RemoveSaveEvent();
}

// Init may run again: the save hook is added once, and the listeners are cleared first so that one
// find is not handled twice.
void HideTaskController::Init() {
    if (!registered_) AddSaveEvent();
    registered_ = true;
    LoadData();
    listeners_.Clear();
    listeners_.Add(Framework::EventMsgType::FindHideTaskItem,
                   Framework::CallBack<>(this, &HideTaskController::RefreshHideTaskData));
    listeners_.Add(Framework::EventMsgType::HideTaskRedPoint,
                   Framework::CallBack<>(this, &HideTaskController::CheckHiddenTaskDot));
}

void HideTaskController::LoadData() {
    if (auto saved = Framework::DataStore::Read<HideTaskModel>(Framework::DS_Identifier::HideTaskData)) {
        hidetaskModel = std::move(*saved);
    } else {
        hidetaskModel = HideTaskModel{};
        hidetaskModel.InitHideTaskPosLstData();
    }
    // The saved model replaces the whole object and the dot path is not among its JSON members, so
    // LoadDotPath must run before CheckDot, which does nothing while the path is empty.
    hidetaskModel.LoadDotPath();
    hidetaskModel.CheckDot();
    InitHideTaskState();
    randomPos = 0;
    DrawPosition();
    _cacheHideTaskCfg = Row(hidetaskModel.hideTaskIndex);
}

void HideTaskController::SaveData() {
    Framework::DataStore::Write(Framework::DS_Identifier::HideTaskData, hidetaskModel);
}

// Returns 0 without a controller or committee, which is below the failure levels and keeps tasks 2
// to 4 waiting.
int HideTaskController::CommitteeLevel() const {
    if (!BuildingController::HasInstance()) return 0;
    const auto& committee = BuildingController::Instance().committeeModel;
    return committee ? committee->level : 0;
}

const TolvaneConfig::HideTaskDefine* HideTaskController::Row(int hideTaskID) const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetHideTaskByhideTaskID(hideTaskID) : nullptr;
}

void HideTaskController::DrawPosition() {
    const int left = static_cast<int>(hidetaskModel.hideTaskPosLst.size());
    if (left > 0 && !hidetaskModel.isDefeate) randomPos = Framework::RandomUtil::RandomInt(0, left);
}

void HideTaskController::InitHideTaskState() {
    auto& m = hidetaskModel;
    if (m.isDefeate || m.isFinishHideTask) return;
    const int level = CommitteeLevel();
    if (level < 3) return;
    // With task 2 open, level 3 changes nothing and level 4 sets isDefeate. Task 4 matches no
    // branch and cannot fail. The position list is not consulted, so a stage fully found but not
    // yet claimed fails too.
    const char* stage = nullptr;
    if (m.hideTaskIndex == 1 && level >= 3)
        stage = "隐藏任务失败于县委会:当前村委会等级:";
    else if (m.hideTaskIndex == 2 && level >= 4)
        stage = "隐藏任务失败于市委会:当前村委会等级:";
    else if (m.hideTaskIndex == 3 && level >= 5)
        stage = "隐藏任务失败于直辖市:当前村委会等级:";
    if (!stage) return;
    Framework::MyLog::Log(std::string(stage) + std::to_string(level) +
                          "隐藏任务失败:" + std::to_string(m.hideTaskIndex));
    m.isDefeate = true;
    m.CheckDot();
}

void HideTaskController::RefreshHideTaskStage() {
    auto& m = hidetaskModel;
    if (m.isDefeate) {
        ShowObject(false);
        return;
    }
    const int level = CommitteeLevel();
    // Task n waits below level n: task 3 waits at level 2 and opens at level 3. Waiting returns
    // without touching the object; InitHideTaskView hides it when it sees isWait.
    const char* waiting = nullptr;
    if (m.hideTaskIndex == 2 && level < 2)
        waiting = "第一个隐藏任务完成，未达到镇，等待";
    else if (m.hideTaskIndex == 3 && level < 3)
        waiting = "第二个隐藏任务完成，未达到县，等待";
    else if (m.hideTaskIndex == 4 && level < 4)
        waiting = "第三个隐藏任务完成，未达到市，等待";
    if (waiting) {
        Framework::MyLog::Log(waiting);
        m.isWait = true;
        return;
    }
    Framework::MyLog::Log("隐藏任务开启");
    m.isWait = false;
    ShowObject(true);
}

// Never activates the object; RefreshHideTaskStage does that, so it has to run first when a hidden
// object should come back.
void HideTaskController::InitHideTaskView() {
    auto& m = hidetaskModel;
    HideTaskItem* item = Item();
    if (m.hideTaskPosLst.empty() || m.isDefeate || m.isWait || m.isFinishHideTask || !item) {
        ShowObject(false);
        return;
    }
    const auto* row = _cacheHideTaskCfg ? _cacheHideTaskCfg : Row(m.hideTaskIndex);
    if (!row) {
        ShowObject(false);
        return;
    }
    if (randomPos < 0 || randomPos >= static_cast<int>(m.hideTaskPosLst.size())) randomPos = 0;
    item->FindParts();
    engine::Node* spine = engine::AssetManager::Instantiate(row->hideTaskSpine, item->spineParentTrans);
    if (spine)
        if (auto* skeleton = spine->GetComponent<engine::Skeleton>()) {
            skeleton->initialSkinName = row->spineSkinName;
            skeleton->Initialize();
        }
    const auto& at = m.hideTaskPosLst[static_cast<std::size_t>(randomPos)];
    item->Init({at.x, at.y}, spine);
}

void HideTaskController::RefreshHideTaskCfg() {
    // The positions are added without clearing, so the list must be empty by now; CanClaimStage
    // ensures that for ClaimStage.
    _cacheHideTaskCfg = Row(hidetaskModel.hideTaskIndex);
    if (_cacheHideTaskCfg) hidetaskModel.AddPositions(*_cacheHideTaskCfg);
}

void HideTaskController::RefreshHideTaskData() {
    auto& list = hidetaskModel.hideTaskPosLst;
    // The erase shifts later positions down, so randomPos is drawn anew: with 5 positions and
    // index 2, 4 remain and the old index 3 becomes 2.
    if (randomPos >= 0 && randomPos < static_cast<int>(list.size())) list.erase(list.begin() + randomPos);
    if (list.empty()) {
        randomPos = 0;
        ShowObject(false);
        // The stage reward is claimable now, whatever the number of positions.
        CheckHiddenTaskDot();
        return;
    }
    randomPos = Framework::RandomUtil::RandomInt(0, static_cast<int>(list.size()));
    InitHideTaskView();
}

void HideTaskController::OnVillageChanged() {
    InitHideTaskState();
    RefreshHideTaskStage();
    const HideTaskItem* item = Item();
    // An object already in the holder stays as it is; a new picture is made only for an empty
    // holder.
    if (!item || !item->HoldsObject()) InitHideTaskView();
}

bool HideTaskController::CanClaimStage() const {
    const auto& m = hidetaskModel;
    return !m.isDefeate && !m.isFinishHideTask && m.hideTaskPosLst.empty() &&
           m.getHideTaskRewardsIndex < m.hideTaskIndex;
}

HideTaskController::StageClaim HideTaskController::ClaimStage() {
    if (!CanClaimStage()) return StageClaim::None;
    auto& m = hidetaskModel;
    ++m.getHideTaskRewardsIndex;
    Framework::MyLog::Log("隐藏任务领取阶段奖励:" + std::to_string(m.getHideTaskRewardsIndex));
    if (m.hideTaskIndex < HideTaskModel::kTasks) {
        // randomPos was set to 0 when the list ran empty, so the next task starts at its first
        // listed position, without a draw. The positions are added before CheckDot so that the dot
        // goes out, and the waiting test precedes the view, which reads isWait.
        ++m.hideTaskIndex;
        RefreshHideTaskCfg();
        m.CheckDot();
        RefreshHideTaskStage();
        InitHideTaskView();
        return StageClaim::NextTask;
    }
    m.isFinishHideTask = true;
    m.CheckDot();
    return StageClaim::Finished;
}

engine::Node* HideTaskController::MapObject() const {
    if (!BackGroundController::HasInstance()) return nullptr;
    auto* map = BackGroundController::Instance().uiBackGround.Get();
    return map ? map->hideTaskItem : nullptr;
}

HideTaskItem* HideTaskController::Item() const {
    engine::Node* object = MapObject();
    if (!object) return nullptr;
    if (auto* item = object->GetComponent<HideTaskItem>()) return item;
    return object->AddComponent<HideTaskItem>();
}

// The pointer leads into the list and must not be kept once a position is added or erased.
const HidePos* HideTaskController::CurrentPosition() const {
    const auto& list = hidetaskModel.hideTaskPosLst;
    const engine::Node* object = MapObject();
    if (!object || !object->ActiveSelf() || randomPos < 0 || randomPos >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(randomPos)];
}

void HideTaskController::ShowObject(bool shown) {
    if (engine::Node* object = MapObject()) object->SetActive(shown);
}

}  // namespace Game
