#pragma once
// The game's button: the engine button with the click sound ("ui_btn" or its own), a click
// animation, two ways of being paused (by colour, with clicks ignored, or by turning it
// non-interactable), a gray sprite, and optionally the village map's drag event, which pauses
// it while the map moves. Click handlers are bound through UIUtils::ButtonAddListener, which
// records the handler as clickAction.
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Framework {

enum class MyButtonFlag { CanClick = 0, NotClick = 1, NotClick_Done = 2 };

class MyButton : public engine::Button {
public:
    engine::Sprite _sourceSprite;
    engine::Animator* _animator = nullptr;
    bool _SpriteInteractable = true;
    std::function<void()> clickAction;
    engine::Color _DisableColor{128, 128, 128, 255};
    std::string clip;
    bool isAddListener = false;
    bool isPlayDefaultClip = false;
    bool btnStateSpec = false;
    std::string customAudioClip;

    // A copy (a recycled list's cell) is a MyButton with the original's look and settings; its
    // click action belongs to the original, as a plain button's listeners do.
    std::unique_ptr<engine::Component> Clone() const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The click pipeline: ignored while paused by colour; sound; listeners; animation.
    void OnPointerClick(engine::PointerEventData& e) override;

    void PauseClick();
    void AllowClick();
    void OnMoveBackGroundClicked(bool moveClicked);
    void ChangeButtonToGary();
    void ResetButtonSprite();
    // Throws std::out_of_range for a value outside the three flags.
    void ChangeButtonFlag(MyButtonFlag flag);
    void ChangeButtonFlag(MyButtonFlag flag, const engine::Sprite* sprite);

    // Clickable: interactable and, in colour mode, not paused.
    bool IsClickable() const { return interactable() && (!btnStateSpec || _SpriteInteractable); }

private:
    engine::Image* ButtonImage() const;
    bool subscribed_ = false;
};

}  // namespace Framework
