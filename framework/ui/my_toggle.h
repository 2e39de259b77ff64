#pragma once
// The game's toggle: the engine toggle with a pause and an allow.
#include "engine/ui/toggle.h"

namespace Framework {

class MyToggle : public engine::Toggle {
public:
    void PauseClick() { SetInteractable(false); }
    void AllowClick() { SetInteractable(true); }
    std::unique_ptr<engine::Component> Clone() const override {
        auto copy = std::make_unique<MyToggle>();
        CopySettingsTo(*copy);
        return copy;
    }
};

}  // namespace Framework
