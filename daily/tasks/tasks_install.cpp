// The daily tasks and the hidden tasks join the game: their windows, their places in the start-up
// list, the one report entry point behind every feature's task slot, and the village's calls.
#include "daily/daily_install.h"
#include "daily/tasks/hide_task_controller.h"
#include "daily/tasks/task_controller.h"
#include "daily/tasks/task_report.h"
#include "daily/tasks/task_rune_view.h"
#include "daily/tasks/ui_task_item.h"
#include "daily/tasks/ui_task_view.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "player/progress_ports.h"
#include "player/reddot/reddot_ui.h"
#include "player/service_hooks.h"
#include "player/ui_services.h"
#include "village/village_hooks.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "player/gm/gm_services.h"
#endif

namespace Game {

void InstallDailyTasks() {
    Framework::Installing installing(Framework::Owner::DailyTasks);
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UITask_Rune>();
    Framework::RegisterWindow<UITaskView>();
    UITaskItem::Register();
    ReddotUI::Register();  // the tabs' and the hidden-task claim's badges
    Framework::StartupSteps::SetController<UITaskController>(Framework::StartupController::UITaskController,
                                                             &UITaskController::Init);
    // Every feature's task report lands in the one entry point.
    ProgressPorts::Current().ReportTask = ReportTask;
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
    Framework::Installing installing(Framework::Owner::HiddenTasks);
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
