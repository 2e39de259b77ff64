/*
 * Shows a burst at the point of each accepted press and recycles the burst nodes. LateUpdate turns
 * a press into canvas coordinates, takes an idle node from the pool or copies the template, plays
 * its tweens, and registers a timer that hands it back when the showing ends. The pool, the last
 * accepted time and the template's alpha are the shared state, so Awake must run before the first
 * press.
 */
#include "framework/ui/ui_click_effect.h"

#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "framework/timer.h"

namespace Framework {

void UIClickEffect::Awake() {
    if (engine::Node* effect = _clickEffect.Get()) {
        if (const auto* picture = effect->GetComponent<engine::Image>()) alpha_ = picture->color.a;
        effect->SetActive(false);
        // The template is itself the first idle burst. Later copies may be made from it after it
        // has played, which is why Play resets scale and alpha.
        clickEffects.push_back(_clickEffect);
    }
}

void UIClickEffect::Play(engine::Node* effect) {
    // A reused node may still carry tweens from its last showing, and its picture was faded to 0,
    // so both are reset here.
    engine::Tweens::Kill(effect);
    effect->rect().localScale = {kStartScale, kStartScale};
    engine::Tweens::Scale(effect, 1.0f, kShowSeconds);
    if (auto* picture = effect->GetComponent<engine::Image>()) {
        engine::Tweens::Kill(picture);
        picture->color.a = alpha_;
        engine::Tweens::Fade(picture, 0, kShowSeconds);
    }
}

void UIClickEffect::LateUpdate() {
    auto press = engine::EventSystem::PrimaryPressThisFrame();
    if (!press) return;
    const float w = engine::Screen::Width(), h = engine::Screen::Height();
    if (w <= 0) return;
    const float yUp = h - press->y;  // the window measures from the top, the canvas from the bottom
    // Both axes use the width's factor, so the canvas is 720 units wide at any aspect. On a 1080 x
    // 1920 window a press at (810, 480) gives x = 270 * 720 / 1080 = 180 and, with yUp 1440, y =
    // 320.
    tranPos = {(press->x - w / 2) * 720 / w, (yUp - h / 2) * 720 / w};
    engine::Node* effect = TakeEffect();
    if (!effect) return;
    effect->SetParent(node());
    effect->rect().anchoredPosition = tranPos;
    Play(effect);
    // The node or this component may be gone when the timer fires; the handles then come back
    // empty and nothing is returned.
    engine::Handle<engine::Node> handle(effect);
    engine::Handle<UIClickEffect> self(this);
    Timer::Register(kShowSeconds, [self, handle] {
        if (auto* me = self.Get()) me->ReturnEffect(handle);
    });
}

engine::Node* UIClickEffect::TakeEffect() {
    const float now = engine::Time::GameTime();
    if (now - time < kThrottleSeconds) return nullptr;
    // Set for accepted presses only, so rapid tapping does not keep pushing the next burst back.
    time = now;
    while (!clickEffects.empty()) {
        // Handles whose node has been destroyed are dropped on the way to a live one.
        engine::Node* idle = clickEffects.front().Get();
        clickEffects.erase(clickEffects.begin());
        if (idle) {
            idle->SetActive(true);
            return idle;
        }
    }
    engine::Node* prefab = _clickEffect.Get();
    if (!prefab) return nullptr;
    engine::Node* copy = engine::Node::Instantiate(*prefab, node());
    copy->SetActive(true);
    return copy;
}

void UIClickEffect::ReturnEffect(engine::Handle<engine::Node> effect) {
    engine::Node* n = effect.Get();
    if (!n) return;
    if (static_cast<int>(clickEffects.size()) > MaxNumber) {
        engine::Node::Destroy(n);
        return;
    }
    n->SetActive(false);
    clickEffects.push_back(effect);
}

}  // namespace Framework
