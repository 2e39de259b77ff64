/*
 * Adds a second way of blocking clicks to the engine button: a colour mode that leaves it
 * interactable but makes OnPointerClick return at once. btnStateSpec chooses between the two, so
 * PauseClick and the matching AllowClick must run under the same setting. Awake records the sprite
 * that ResetButtonSprite restores and may subscribe to the click event, whose handler pauses or
 * allows the button; OnDestroy undoes that subscription.
 */
#include "framework/ui/my_button.h"

#include <stdexcept>

#include "engine/core/node.h"
#include "framework/event_center.h"
#include "framework/media/atlas_mgr.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_log.h"

namespace Framework {
namespace {

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Callers run this before touching the button, so a bad value throws with nothing changed.
void CheckFlag(MyButtonFlag flag) {
    if (flag != MyButtonFlag::CanClick && flag != MyButtonFlag::NotClick && flag != MyButtonFlag::NotClick_Done)
        throw std::out_of_range("flag: 检查按钮状态");
}

}  // namespace

engine::Image* MyButton::ButtonImage() const {
    if (auto* g = dynamic_cast<engine::Image*>(TargetGraphic())) return g;
    return node()->GetComponent<engine::Image>();
}

// Neither isAddListener nor clickAction is carried over, so a copy subscribes to the event only if
// the flag is set before its Awake.
std::unique_ptr<engine::Component> MyButton::Clone() const {
    auto copy = std::make_unique<MyButton>();
    copy->colors = colors;
    copy->SetInteractable(interactable());
    copy->_DisableColor = _DisableColor;
    copy->clip = clip;
    copy->isPlayDefaultClip = isPlayDefaultClip;
    copy->btnStateSpec = btnStateSpec;
    copy->customAudioClip = customAudioClip;
    return copy;
}

void MyButton::Awake() {
    _SpriteInteractable = true;
    if (engine::Image* img = ButtonImage()) _sourceSprite = img->sprite;
    if (isAddListener) {
        EventCenter::AddListener(EventMsgType::ClickedEvent, CallBack<bool>(this, &MyButton::OnMoveBackGroundClicked));
        subscribed_ = true;
    }
}

void MyButton::Start() { _animator = node()->GetComponent<engine::Animator>(); }

void MyButton::OnDestroy() {
    // subscribed_ records what Awake did, so a later change of isAddListener cannot skip or add a
    // removal.
    if (!subscribed_) return;
    subscribed_ = false;
    // A destroyed button must not stay on the bus; the bus may already be gone at shutdown.
    try {
        EventCenter::RemoveListener(EventMsgType::ClickedEvent,
                                    CallBack<bool>(this, &MyButton::OnMoveBackGroundClicked));
    } catch (const EventException&) {
    }
}

void MyButton::OnPointerClick(engine::PointerEventData&) {
    if (!_SpriteInteractable) return;
    // True means the button's own sound, or silence when customAudioClip is blank; false plays the
    // shared one.
    if (isPlayDefaultClip) {
        if (!IsBlank(customAudioClip)) UIHooks::PlayShortSound(customAudioClip);
    } else {
        UIHooks::PlayShortSound("ui_btn");
    }
    Press();  // the listeners run only while the button is active and interactable
    if (!clip.empty() && _animator) _animator->Play(clip, 0);
}

void MyButton::PauseClick() {
    if (btnStateSpec) {
        if (engine::Image* img = ButtonImage()) img->color = _DisableColor;
        _SpriteInteractable = false;
    } else {
        SetInteractable(false);
    }
}

void MyButton::AllowClick() {
    if (btnStateSpec) {
        // The image returns to white, not to a colour saved at the pause.
        if (engine::Image* img = ButtonImage()) img->color = engine::Color::White();
        _SpriteInteractable = true;
    } else {
        SetInteractable(true);
    }
}

void MyButton::OnMoveBackGroundClicked(bool moveClicked) {
    if (moveClicked) {
        AllowClick();
        return;
    }
    ClearState();
    PauseClick();
}

void MyButton::ChangeButtonToGary() {
    // The gray look of paused buttons, once the atlas manager has started.
    auto sprite = AtlasMgr::HasInstance() ? AtlasMgr::Instance().GrayButtonSprite() : std::nullopt;
    // Without a gray sprite the image keeps its current one.
    if (!sprite) return;
    if (engine::Image* img = ButtonImage()) img->sprite = *sprite;
}

void MyButton::ResetButtonSprite() {
    if (engine::Image* img = ButtonImage()) img->sprite = _sourceSprite;
}

void MyButton::ChangeButtonFlag(MyButtonFlag flag) {
    CheckFlag(flag);
    SetInteractable(flag == MyButtonFlag::CanClick);
}

void MyButton::ChangeButtonFlag(MyButtonFlag flag, const engine::Sprite* sprite) {
    // Tested before the flag, so a null sprite leaves both the image and the interactable state
    // alone, and a bad flag does not throw then.
    if (!sprite) {
        UILog::Error("ChangeButton Sprite is null");
        return;
    }
    CheckFlag(flag);
    SetInteractable(flag == MyButtonFlag::CanClick);
    if (engine::Image* img = ButtonImage()) img->sprite = *sprite;
}

}  // namespace Framework
