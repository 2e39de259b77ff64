#pragma once
// The hidden tasks: a one-time chain of four search tasks on the village map. For the current
// task one hidden object stands at one of its positions not yet found; a tap counts it and the
// next one shows at another remaining position. Once all are found, the stage reward is claimed
// on the daily-task page's hidden-task panel and the next task begins; after the fourth the chain
// is finished and the village statue shows. Task n opens at committee level n (task 1 at once)
// and fails the whole chain for good when the committee reaches n + 2 while it is open (n = 1..3).
#include "config/records_daily.h"
#include "daily/tasks/hide_task_model.h"
#include "engine/core/node.h"
#include "framework/base_controller.h"
#include "framework/event_center.h"
#include "framework/game_mgr_listeners.h"

namespace Game {

class HideTaskItem;

class HideTaskController : public Framework::BaseController<HideTaskController>, public Framework::IDataSave {
public:
    ~HideTaskController() override;
    // Start-up, right after the daily tasks.
    void Init();
    void LoadData() override;
    void SaveData() override;

    // The failure rule (after every committee rise, and at loading).
    void InitHideTaskState();
    // The opening rule: the current task waits for its committee level, or its object shows.
    void RefreshHideTaskStage();
    // Puts the object at the drawn position, or hides it (nothing left, failed or waiting).
    void InitHideTaskView();
    // The current task's row; its positions are appended to the list.
    void RefreshHideTaskCfg();
    // An object was found: its position goes, the next one is drawn.
    void RefreshHideTaskData();
    void CheckHiddenTaskDot() { hidetaskModel.CheckDot(); }
    // The village's call after a committee rise and when the map is made.
    void OnVillageChanged();

    // The panel's claim of the current stage; what it led to.
    enum class StageClaim { None, NextTask, Finished };
    StageClaim ClaimStage();
    bool CanClaimStage() const;

    int CommitteeLevel() const;
    const TolvaneConfig::HideTaskDefine* Row(int hideTaskID) const;
    // The village map's hidden-task object and its component (made on first use).
    engine::Node* MapObject() const;
    HideTaskItem* Item() const;
    // The position the object stands at now, if it is shown.
    const HidePos* CurrentPosition() const;

    HideTaskModel hidetaskModel;
    const TolvaneConfig::HideTaskDefine* _cacheHideTaskCfg = nullptr;
    int randomPos = 0;

private:
    void ShowObject(bool shown);
    void DrawPosition();
    Framework::ListenerScope listeners_;
    bool registered_ = false;
};

}  // namespace Game
