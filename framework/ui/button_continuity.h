#pragma once
// Hold-to-repeat for a button: while the button is held, its click handler runs again and again,
// faster as the village committee rises (the General row ConnectingClick gives one rate, in
// repeats per second, per committee level). The repeats come in addition to the ordinary click
// and call the handler directly. The tutorial overlay starts a hold by setting isDown alone; the
// release of such a hold reports the tutorial step done.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"
#include "framework/ui/my_button.h"

namespace Framework {

class ButtonContinuity : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
public:
    float time = 0;
    bool isDown = false;
    float _connectingClick = 0;
    MyButton* myButton = nullptr;
    std::vector<float> list;
    bool isNotTutorial = false;

    // The rate of the current committee level (the level's entry, the nearest one for a level
    // beyond the list; 0, no repeats, without a list).
    float ConnectingClick();
    void SetConnectingClick(float rate) { _connectingClick = rate; }

    void Reset();

    void Start() override;
    void Update() override;
    void OnDisable() override { Reset(); }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override { Reset(); }
    void OnPointerExit(engine::PointerEventData& e) override { Reset(); }

private:
    bool listRead_ = false;
};

}  // namespace Framework
