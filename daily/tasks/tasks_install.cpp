// The daily tasks and the hidden tasks join the game: their windows, their places in the start-up
// list, the one report entry point behind every feature's task slot, and the village's calls.
#include "commerce/live/live_hooks.h"
#include "commerce/merchants/merchants_hooks.h"
#include "competitions/beauty/beauty_hooks.h"
#include "competitions/charm_city/charm_city_hooks.h"
#include "competitions/pve/pve_hooks.h"
#include "daily/daily_install.h"
#include "daily/tasks/hide_task_controller.h"
#include "daily/tasks/task_controller.h"
#include "daily/tasks/task_hooks.h"
#include "daily/tasks/task_report.h"
#include "daily/tasks/task_rune_view.h"
#include "daily/tasks/ui_task_item.h"
#include "daily/tasks/ui_task_view.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "player/reddot/reddot_ui.h"
#include "player/service_hooks.h"
#include "player/ui_services.h"
#include "supervisors/charms/rune_reports.h"
#include "supervisors/supervisor_hooks.h"
#include "village/village_hooks.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "player/gm/gm_services.h"
#endif

namespace Game {

void InstallDailyTasks() {
    Framework::Features::MarkBuilt(Framework::Owner::DailyTasks);
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UITask_Rune>();
    Framework::RegisterWindow<UITaskView>();
    UITaskItem::Register();
    ReddotUI::Register();  // the tabs' and the hidden-task claim's badges
    Framework::StartupSteps::SetController<UITaskController>(Framework::StartupController::UITaskController,
                                                             &UITaskController::Init);
    // Every feature's task report lands in the one entry point.
    VillageHooks::Current().UpdateTask = ReportTask;
    SupervisorHooks::Current().UpdateTask = ReportTask;
    ServiceHooks::Current().UpdateOfflineRevenueTask = [] {
        ReportTask(static_cast<int>(TolvaneConfig::TaskType::OfflineRevenueCount));
    };
    PVEHooks::Current().UpdateTask = ReportTask;
    CharmCityHooks::Current().UpdateTask = ReportTask;
    MerchantsHooks::Current().UpdateTask = ReportTask;
    BeautyHooks::Current().UpdateTask = ReportTask;
    LiveHooks::Current().UpdateTask = ReportTask;
    // A claimed row reports charm 3 and, once that charm is claimed, multiplies its rewards.
    auto& tasks = TaskHooks::Current();
    tasks.SetRuneData = ReportRune;
    tasks.IsRuneGet = RuneClaimed;
    tasks.RuneReward = [](int rune) { return RuneClaimed(rune) ? ClaimedRuneReward(rune) : 1.0f; };
    UIServices::Current().GetTaskRefreshAvailableFromView = [] {
        UITaskController::Instance().GetTaskRefreshAvailableFromView();
    };
#ifdef VILLAGE_DEBUG_PANEL
    Framework::GM::GMServices::Current().updateTaskProgress = [](TolvaneConfig::TaskType type, int amount) {
        if (UITaskController::HasInstance())
            UITaskController::Instance().model.GM_UpdateTaskProgressByTaskType(type, amount);
    };
#endif
}

void InstallHiddenTasks() {
    Framework::Features::MarkBuilt(Framework::Owner::HiddenTasks);
    Framework::StartupSteps::SetController<HideTaskController>(Framework::StartupController::HideTaskController,
                                                               &HideTaskController::Init);
    auto& village = VillageHooks::Current();
    village.IsFinishHideTask = [] {
        return HideTaskController::HasInstance() && HideTaskController::Instance().hidetaskModel.isFinishHideTask;
    };
    // After a committee rise and when the map is made: the failure rule, the opening rule, and
    // the object placed when the map does not show one.
    village.RefreshHideTasks = [] {
        if (HideTaskController::HasInstance()) HideTaskController::Instance().OnVillageChanged();
    };
}

}  // namespace Game
