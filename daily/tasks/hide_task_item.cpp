/*
 * Takes a tap on the hidden object through a short count phase: the tap removes the picture, shows
 * the count and starts a timer, and the timer's end broadcasts the find, on which the controller
 * drops the position and calls Init with the next picture. progressTimer doubles as the busy flag,
 * and Awake works clickedNum out again from the positions left.
 */
#include "daily/tasks/hide_task_item.h"

#include <algorithm>

#include "daily/tasks/hide_task_controller.h"
#include "framework/event_center.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/ui_top_info_view.h"

namespace Game {
namespace {

void TaskButtonInteractable(bool on) {
    auto* top = Framework::UIManager::Instance().FindLoaded<UITopInfoView>();
    if (top && top->UITask_RuneBtn) top->UITask_RuneBtn->SetInteractable(on);
}

int RowPositions() {
    if (!HideTaskController::HasInstance()) return 0;
    auto& control = HideTaskController::Instance();
    const auto* row = control._cacheHideTaskCfg;
    return row ? static_cast<int>(row->taskPos.size()) : 0;
}

}  // namespace

// Both Awake and Init call this, so whichever comes first binds the members.
void HideTaskItem::FindParts() {
    if (found_) return;
    found_ = true;
    Framework::UIBinder b(node(), "HideTaskItem");
    b.Bind(spineParentTrans, "spineParentTrans");
    b.Bind(btnClicked, "btnClicked");
    b.Bind(txtProgress, "txtProgress");
}

void HideTaskItem::Awake() {
    FindParts();
    if (!bound_) {
        bound_ = true;
        engine::Handle<HideTaskItem> self(this);
        Framework::UIUtils::ButtonAddListener(btnClicked, [self] {
            if (auto* me = self.Get()) me->ClikedBtnEvent();
        });
    }
    if (txtProgress) txtProgress->node()->SetActive(false);
    const int left = HideTaskController::HasInstance()
                         ? static_cast<int>(HideTaskController::Instance().hidetaskModel.hideTaskPosLst.size())
                         : 0;
    // A row with 10 positions and 7 left gives 3 finds. Without a row the difference cannot be
    // positive, and max keeps the count at 0.
    clickedNum = std::max(0, RowPositions() - left);
}

bool HideTaskItem::HoldsObject() const {
    if (!spineParentTrans) return false;
    // Destroyed children can still be listed for a while, so the pending ones are skipped.
    for (int i = 0; i < spineParentTrans->ChildCount(); ++i)
        if (!spineParentTrans->Child(i)->IsDestroyPending()) return true;
    return false;
}

void HideTaskItem::OnDestroy() {
    // A find still being counted gives the top bar's task button back.
    if (progressTimer) TaskButtonInteractable(true);
    // Cancelled so that no find is broadcast for a destroyed object.
    Framework::Timer::Cancel(progressTimer);
    progressTimer.reset();
}

void HideTaskItem::Init(engine::Vec2 position, engine::Node* spineGo) {
    FindParts();
    node()->rect().anchoredPosition = position;
    if (!spineParentTrans || !spineGo) return;
    // One object at a time: whatever the holder still shows goes.
    for (int i = spineParentTrans->ChildCount() - 1; i >= 0; --i)
        if (spineParentTrans->Child(i) != spineGo) engine::Node::Destroy(spineParentTrans->Child(i));
    spineGo->SetParent(spineParentTrans);
    spineGo->rect().localScale = {1, 1};
    spineGo->rect().anchoredPosition = {0, 0};
}

void HideTaskItem::ClikedBtnEvent() {
    if (progressTimer) return;  // the last find is still being counted
    Framework::UIHooks::PlayShortSound("ui_btn_1");
    if (btnClicked) btnClicked->SetInteractable(false);
    ++clickedNum;
    if (txtProgress) {
        txtProgress->text = std::to_string(clickedNum) + "/" + std::to_string(RowPositions());
        txtProgress->node()->SetActive(true);
    }
    TaskButtonInteractable(false);
    engine::Handle<HideTaskItem> self(this);
    progressTimer = Framework::Timer::Register(kFoundSeconds, [self] {
        if (auto* me = self.Get()) me->OnFound();
    });
    // Only the picture goes now; the position stays in the controller's list until OnFound
    // broadcasts the find.
    if (spineParentTrans)
        for (int i = spineParentTrans->ChildCount() - 1; i >= 0; --i) engine::Node::Destroy(spineParentTrans->Child(i));
}

void HideTaskItem::OnFound() {
    if (txtProgress) txtProgress->node()->SetActive(false);
    // Clearing progressTimer ends the busy state; without it ClikedBtnEvent would refuse further
    // taps.
    Framework::Timer::Cancel(progressTimer);
    progressTimer.reset();
    Framework::EventCenter::Broadcast(Framework::EventMsgType::FindHideTaskItem);
    TaskButtonInteractable(true);
    // A count of 10 asks for a dot check and starts over. A row of 6 never gets that far; the test
    // below resets it at 6.
    if (clickedNum > 9) {
        Framework::EventCenter::Broadcast(Framework::EventMsgType::HideTaskRedPoint);
        clickedNum = 0;
    }
    // A finished task's count starts again with the next one, whatever its number of positions.
    if (clickedNum >= RowPositions()) clickedNum = 0;
    if (btnClicked) btnClicked->SetInteractable(true);
}

}  // namespace Game
