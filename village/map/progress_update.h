#pragma once
// The production bar of a product building: fills at `speed` a second (at most 3) and starts
// again at 0 when full. It runs in the game manager's shared per-frame list.
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/ui/graphic.h"
#include "framework/game_mgr_listeners.h"

namespace Game {

class ProgressUpdate : public engine::Component, public Framework::IOnUpdate {
public:
    engine::Image* image = nullptr;
    float speed = 0;
    engine::Color normalColor{90, 200, 90, 255};
    engine::Color accelerateColor{255, 160, 40, 255};

    void Start() override;
    void OnDestroy() override;
    void MyUpdate() override;
    void SetImageColor(bool hasSupervisor);

private:
    bool listening_ = false;
};

}  // namespace Game
