#pragma once
// The countdown ring: the seconds left as text and a ring filled to the time's fraction; near
// the end it switches once per showing to its limit colour and plays its "Change" animation.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/ui/graphic.h"

namespace Framework {

class UITime : public engine::Component {
public:
    engine::Node* rectTransform = nullptr;
    engine::Animator* animator = nullptr;
    engine::Image* baseImage = nullptr;
    engine::Image* progressImage = nullptr;
    engine::Color normalColor = engine::Color::White();
    engine::Color limitColor{255, 80, 80, 255};
    engine::Text* secondsTxt = nullptr;
    bool _isChange = false;

    void InitTime(int time);
    void RefreshTime(float fillValue, int time, bool change);
    void ChangeLeftTime();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Paint(engine::Color c);
};

}  // namespace Framework
