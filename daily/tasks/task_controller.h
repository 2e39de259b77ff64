#pragma once
// The daily tasks: a handful of counted goals a task day, each with its rewards, and a chest once
// every one has been claimed. A task day is not a calendar day: the list moves to the next day
// only when the game server's once-per-day counter 10 still has a use left and that use is spent
// with a valid token, at start-up or when the player opens the task window. The days come from
// the TaskConfig rows of cycle days 1 to 5; the fifth day's tasks repeat for ever.
//
// Every feature reports its counted actions through ReportTask (task_report.h), which lands in
// UpdateTask. The counts and claims are saved under "TaskData"; the rows are rebuilt from them at
// every start, also when the server cannot be asked or refuses, so the list is never left empty.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records_daily.h"
#include "config/records_shared.h"
#include "daily/tasks/task_model.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/game_mgr_listeners.h"
#include "player/net/time_record.h"

namespace engine {
class Node;
}

namespace Game {

class UITaskView;

class UITaskController : public Framework::BaseController<UITaskController>, public Framework::IDataSave {
public:
    static constexpr int kDailyTaskCounter = static_cast<int>(TimeRecord::DailyTask);
    static constexpr int repeatDay = 5;

    ~UITaskController() override;
    // Start-up: registers for saving, loads the tables and the save, asks the counter, badges.
    void Init();
    void LoadConfig();
    void LoadData() override;
    void SaveData() override;

    // The progress hook: one more of `type` today.
    void UpdateTask(TolvaneConfig::TaskType type);
    // The top bar's task button, with the loading window open: asks the counter, maybe starts a
    // new day, closes the loading window and opens the task window.
    void GetTaskRefreshAvailableFromView();
    // Starts a new task day: the next cycle day's kinds at 0, nothing claimed, the chest closed.
    void CheckTodayRefreshData();
    // After a row's rewards were granted: the row is claimed and the chest bar redrawn.
    void GetTaskItemRewards(UITaskItemData& data);

    // The page: finished rows first, then unfinished, then claimed; then redraws it.
    void SortMission();
    void RefreshUITaskView();
    // The row a list cell shows, or nothing for an index outside today's rows.
    std::shared_ptr<UITaskItemData> OnGetItemByIndex(int index);

    std::vector<const TolvaneConfig::TaskConfigDefine*> GetDayTaskConfigDataByDay(int day) const;
    const TolvaneConfig::TaskConfigDefine* GetDayTaskConfigDataByTaskType(TolvaneConfig::TaskType type) const;

    void CheckChestTaskDot() { model.SetChestTaskRedPointState(); }
    const std::string& GetDailyTaskRedPointPath() const { return model.GetDailyTaskRedPointPath(); }

    // A counter request of the start-up or of the window is on its way.
    bool Asking() const { return asking_ > 0; }

    UITaskModel model;
    engine::Handle<UITaskView> uiTaskView;
    std::vector<const TolvaneConfig::TaskConfigDefine*> TodayTaskConfig;
    const TolvaneConfig::GeneralDefine* ChestConfig = nullptr;

private:
    void GetTaskRefreshAvailable();
    void GetTaskRefreshRespond(const std::optional<std::string>& reply);
    void RequestRespond(const std::optional<std::string>& reply);
    void GetTaskRefreshRespondFromView(const std::optional<std::string>& reply);
    void RequestRespondFromView(const std::optional<std::string>& reply);
    void AskUsesLeft(void (UITaskController::*then)(const std::optional<std::string>&));
    void SpendDay(void (UITaskController::*then)(const std::optional<std::string>&));
    void LoadTodayTaskConfig();
    void CreateItemData();
    static void CloseLoading();
    static void OpenTaskWindow();

    int asking_ = 0;
    bool registered_ = false;
};

}  // namespace Game
