#pragma once
// The village's swipe area. The village rests on the middle screen M or the right screen R; a
// swipe longer than `successDis` or the arrows switch between them. As soon as one drag step
// moves more than 8 pixels, taps on buildings stop (ClickedEvent(false)) until the move that
// follows has ended (ClickedEvent(true)). Swiping is locked while a pop-up, a tutorial step or
// the flying saucer holds the village (BackGroundMove(true)).
#include <memory>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_event.h"
#include "framework/event_center.h"

namespace Game {

enum class ScreenType { L = 0, M = 1, R = 2 };

class BackGroundMove : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    static constexpr float kTapBlockPixels = 8;
    engine::Node* curRecTran = nullptr;  // the village window's root, the thing that moves
    ScreenType screenType = ScreenType::M;
    bool isCanDrag = false;
    bool isMoveComplete = true;
    bool isCloseDrag = false;
    bool isDragSuccess = false;
    engine::Vec2 initPos{}, targetPosition{}, curPosition{};
    float initPointerDownPosX = 0, lastX = 0;
    int liftLimit = 720, normalLimit = 0, rightLimit = -720, successDis = 200;
    float moveTime = 0.3f;
    // Run when a move has ended (the arrows window refreshes).
    std::function<void()> onMoveComplete;

    void Init();
    void OnDestroy() override;
    bool MoveScreen(bool isRight);
    bool TutorialMoveScreen(bool isRight);
    void OnCloseDrag(bool isClose);

    // Press, drag step and release; the engine's drag begins after its own small threshold, and
    // its beginning counts as the press.
    void Press(float pointerX, int touches = 1);
    void DragStep(float pointerX, int touches = 1);
    void Release(float pointerX, int touches = 1);
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    int RestX() const;
    // One screen left or right (M <-> R); the tutorial form reports its step when the move ends.
    bool StepScreen(bool isRight, bool tutorial);
    void TweenTo(engine::Vec2 target, float seconds, bool complete, bool tutorial);
    engine::Task MoveComplete(bool tutorial);
    Framework::ListenerScope listeners_;
};

}  // namespace Game
