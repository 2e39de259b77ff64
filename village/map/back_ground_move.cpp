/*
 * Moves the village map sideways between two resting screens, by finger or by arrow. A drag runs
 * through Press, DragStep and Release, while the arrows and the tutorial enter at StepScreen. Both
 * routes end in TweenTo, whose completing form starts MoveComplete. isMoveComplete turns false
 * when a move starts and true a frame after its tween ends, and Press refuses a new drag in
 * between. Init must run before the first drag, since it loads the limits and the lock state.
 */
#include "village/map/back_ground_move.h"

#include <cmath>

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "framework/event_center.h"
#include "framework/my_log.h"
#include "framework/ui/ui_manager.h"
#include "player/service_hooks.h"
#include "village/village_hooks.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

// Can run again on the same component: the Empty() check keeps the lock listener from being added
// twice. Without a config row, the limits keep the values they already had.
void BackGroundMove::Init() {
    if (listeners_.Empty())
        listeners_.Add(EventMsgType::BackGroundMove, CallBack<bool>(this, &BackGroundMove::OnCloseDrag));
    Framework::MyLog::Log("BackGroundMove Init执行！！！");
    targetPosition = {0, 0};
    isCanDrag = false;
    isMoveComplete = true;
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig()) {
        if (const auto* row = t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::BackGroundMove)) {
            liftLimit = row->Int_Arg0;
            normalLimit = row->Int_Arg1;
            rightLimit = row->Int_Arg2;
            successDis = row->Int_Arg3;
            moveTime = row->Float_Arg0;
        }
    }
    // The event only reports later changes, so a pop-up that is already open has to be counted
    // here.
    isCloseDrag = Framework::UIManager::Instance().GetPopUpCount() > 0;
}

void BackGroundMove::OnDestroy() { listeners_.Clear(); }

void BackGroundMove::OnCloseDrag(bool isClose) {
    Framework::MyLog::Log("isCloseDrag" + std::string(isClose ? "True" : "False"));
    isCloseDrag = isClose;
}

int BackGroundMove::RestX() const {
    switch (screenType) {
        case ScreenType::L:
            return liftLimit;
        case ScreenType::M:
            return normalLimit;
        case ScreenType::R:
            return rightLimit;
    }
    return normalLimit;
}

void BackGroundMove::Press(float pointerX, int touches) {
    if (isCloseDrag || !curRecTran) return;
    initPos = curRecTran->rect().anchoredPosition;
    if (!isMoveComplete || touches > 1) return;
    isMoveComplete = false;
    isCanDrag = true;
    // The return point is the screen's resting x, not the x just read, so a short swipe ends
    // exactly at rest.
    initPos.x = static_cast<float>(RestX());
    lastX = initPointerDownPosX = pointerX;
}

void BackGroundMove::DragStep(float pointerX, int touches) {
    if (touches > 1 || !isCanDrag || !curRecTran) return;
    engine::Vec2 target = curRecTran->rect().anchoredPosition;
    const float dx = pointerX - lastX;
    // Sent once per drag; isDragSuccess stays set until MoveComplete sends the matching
    // ClickedEvent(true).
    if (std::fabs(dx) > kTapBlockPixels && !isDragSuccess) {
        isDragSuccess = true;
        EventCenter::Broadcast(EventMsgType::ClickedEvent, false);
    }
    lastX = pointerX;
    // This may be a point midway through the previous step's 0.1 s tween. The map follows at 0.6
    // of the finger's travel, but the limits are tested with the full dx: at -700 with a right
    // limit of -720, dx = -30 gives -730 and snaps to -720.
    const float current = target.x;
    target.x = current + dx * 0.6f;
    if (current + dx > static_cast<float>(normalLimit)) {
        target.x = static_cast<float>(normalLimit);
    } else if (current + dx < static_cast<float>(rightLimit)) {
        target.x = static_cast<float>(rightLimit);
    }
    curPosition = target;
    targetPosition = target;
    TweenTo(target, 0.1f, false, false);
}

void BackGroundMove::Release(float pointerX, int touches) {
    if (touches > 1 || !isCanDrag) return;
    // With successDis 200, a press at 500 released at 290 travels 210 to the left and switches M
    // to R; a travel of exactly 200 returns to initPos.
    if (std::fabs(pointerX - initPointerDownPosX) > static_cast<float>(successDis)) {
        const bool toRight = pointerX > initPointerDownPosX;
        if (screenType == ScreenType::R && toRight) {
            screenType = ScreenType::M;
            targetPosition.x = static_cast<float>(normalLimit);
        } else if (screenType == ScreenType::M && !toRight) {
            screenType = ScreenType::R;
            targetPosition.x = static_cast<float>(rightLimit);
        }
    } else {
        targetPosition = initPos;
    }
    TweenTo(targetPosition, moveTime, true, false);
    isCanDrag = false;
}

bool BackGroundMove::MoveScreen(bool isRight) { return StepScreen(isRight, false); }

bool BackGroundMove::TutorialMoveScreen(bool isRight) { return StepScreen(isRight, true); }

// Returns whether the screen changed. A step with no screen on that side still tweens to
// targetPosition, so MoveComplete and onMoveComplete run either way.
bool BackGroundMove::StepScreen(bool isRight, bool tutorial) {
    isMoveComplete = false;
    bool changed = false;
    if (screenType == ScreenType::M && isRight) {
        screenType = ScreenType::R;
        targetPosition.x = static_cast<float>(rightLimit);
        changed = true;
    } else if (screenType == ScreenType::R && !isRight) {
        screenType = ScreenType::M;
        targetPosition.x = static_cast<float>(normalLimit);
        changed = true;
    }
    TweenTo(targetPosition, moveTime, true, tutorial);
    // Makes the remaining steps and the release of a drag in progress do nothing, so they cannot
    // redirect this move.
    isCanDrag = false;
    return changed;
}

void BackGroundMove::TweenTo(engine::Vec2 target, float seconds, bool complete, bool tutorial) {
    if (!curRecTran) return;
    // A drag starts a new tween at each step; the old one must stop or two would pull the node to
    // different places.
    engine::Tweens::Kill(curRecTran);
    auto tween = engine::Tweens::AnchorMove(curRecTran, target, seconds);
    // The tween can outlive this component, so the callback goes through a handle and gives up
    // when it is gone.
    engine::Handle<BackGroundMove> self(this);
    tween->OnComplete([self, target, complete, tutorial] {
        auto* me = self.Get();
        if (!me) return;
        me->curPosition = target;
        if (complete) me->StartTask(me->MoveComplete(tutorial));
    });
}

engine::Task BackGroundMove::MoveComplete(bool tutorial) {
    if (tutorial) {
        ServiceHooks::Current().TutorialSetStateMachine();  // the guided scroll has ended
    }
    // Dragging and taps come back one frame after the tween has ended, not within its callback.
    co_await engine::NextFrame{};
    isMoveComplete = true;
    if (isDragSuccess) {
        isDragSuccess = false;
        EventCenter::Broadcast(EventMsgType::ClickedEvent, true);
    }
    if (onMoveComplete) onMoveComplete();
}

void BackGroundMove::OnBeginDrag(engine::PointerEventData& e) {
    // Press takes the point where the finger went down, so the travel before the engine's
    // threshold counts towards both the first step and the swipe length.
    Press(e.pressPosition.x);
    DragStep(e.position.x);
}

void BackGroundMove::OnDrag(engine::PointerEventData& e) { DragStep(e.position.x); }

void BackGroundMove::OnEndDrag(engine::PointerEventData& e) { Release(e.position.x); }

}  // namespace Game
