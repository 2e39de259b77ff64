/*
 * Runs a two-tab window that shows one panel at a time and locks the button of the open tab.
 * Refresh leads to the task tab, the two tab buttons switch over, and the page inside a panel is
 * brought up by name through UIManager. Whether the charm tab can be entered is asked again at
 * each switch.
 */
#include "daily/tasks/task_rune_view.h"

#include "daily/tasks/ui_task_view.h"
#include "engine/templates/template.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"

namespace Game {

void UITask_Rune::BindMembers(Framework::UIBinder& b) {
    b.Bind(RuneBtn, "RuneBtn");
    b.Bind(TaskBtn, "TaskBtn");
    b.Bind(CloseBtn, "CloseBtn");
    b.Bind(RunePanel, "RunePanel");
    b.Bind(TaskPanel, "TaskPanel");
}

void UITask_Rune::SetViewToControl() { UITask_RuneController::Instance().view = engine::Handle<UITask_Rune>(this); }

void UITask_Rune::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(CloseBtn,
                                          [] { Framework::UIManager::Instance().CloseUIForms<UITask_Rune>(); });
    Framework::UIUtils::ButtonAddListener(RuneBtn, [this] { ShowRuneTab(); });
    Framework::UIUtils::ButtonAddListener(TaskBtn, [this] { ShowTaskTab(); });
}

void UITask_Rune::OnDestroy() {
    // The handle is cleared only if it still points to this window, so destroying an old one does
    // not drop a newer one.
    if (UITask_RuneController::HasInstance() && UITask_RuneController::Instance().view.Get() == this)
        UITask_RuneController::Instance().view = {};
}

void UITask_Rune::Refresh() { ShowTaskTab(); }

// Needs both a known path and a registered component type; with either missing the charm tab stays
// locked.
bool UITask_Rune::HasRunePage() {
    return !Framework::UIManager::Instance().PathOf(kRunePage).empty() && engine::ComponentTypes::Has(kRunePage);
}

void UITask_Rune::ShowTaskTab() {
    if (RuneBtn) RuneBtn->SetInteractable(HasRunePage());
    if (TaskBtn) TaskBtn->SetInteractable(false);
    if (RunePanel) RunePanel->SetActive(false);
    if (TaskPanel) {
        TaskPanel->SetActive(true);
        Framework::UIManager::Instance().ShowUIPrefabs(kTaskPage, TaskPanel, {}, true);
    }
}

void UITask_Rune::ShowRuneTab() {
    // Leaves before touching any button or panel, so the task page remains up.
    if (!HasRunePage()) return;
    if (RuneBtn) RuneBtn->SetInteractable(false);
    if (TaskBtn) TaskBtn->SetInteractable(true);
    if (TaskPanel) TaskPanel->SetActive(false);
    if (RunePanel) {
        RunePanel->SetActive(true);
        Framework::UIManager::Instance().ShowUIPrefabs(kRunePage, RunePanel, {}, true);
    }
}

}  // namespace Game
