#pragma once
// Two pointer forwarders: TouchMove passes every drag event on (the debug panel moves itself with
// it), UIOnPoint passes pointer down, up and exit (the tutorial overlay watches presses with it).
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace Framework {

class TouchMove : public engine::Component, public engine::IDragHandler {
public:
    std::function<void(engine::PointerEventData&)> eventFunction;

    void OnDrag(engine::PointerEventData& e) override {
        if (eventFunction) eventFunction(e);
    }
};

class UIOnPoint : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerExitHandler {
public:
    std::function<void()> pointerDown;
    std::function<void()> pointerUp;
    std::function<void()> pointerExit;

    void OnPointerDown(engine::PointerEventData&) override {
        if (pointerDown) pointerDown();
    }
    void OnPointerUp(engine::PointerEventData&) override {
        if (pointerUp) pointerUp();
    }
    void OnPointerExit(engine::PointerEventData&) override {
        if (pointerExit) pointerExit();
    }
};

}  // namespace Framework
