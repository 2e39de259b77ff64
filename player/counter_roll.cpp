/*
 * Shows a currency amount as text and animates increases through three phases: Still, Waiting for
 * reward icons, then Counting. Show picks the phase and the end points, and Update moves it on
 * each frame and writes the interpolated amount. An unset callback counts as false.
 */
#include "player/counter_roll.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/clock.h"

namespace Game {

void CounterRoll::Show(const TokenNum& amount) {
    if (!shownOnce_ || amount <= (phase_ == Phase::Still ? target_ : from_)) {
        // The first amount, or a payment: no count.
        shownOnce_ = true;
        phase_ = Phase::Still;
        from_ = target_ = amount;
        Write(amount);
        return;
    }
    if (phase_ == Phase::Counting) {
        // More while counting: go on from what the counter reads now.
        from_ = from_ + (target_ - from_) * std::min(1.0f, counted_ / kCountSeconds);
        counted_ = 0;
    } else if (phase_ == Phase::Still) {
        from_ = target_;
        phase_ = Phase::Waiting;
        waited_ = 0;
    }
    target_ = amount;
}

void CounterRoll::Update() {
    if (phase_ == Phase::Still) return;
    const float dt = engine::Time::DeltaTime();
    if (phase_ == Phase::Waiting) {
        // Checked first, so an open reward window outranks both landing icons and the time limit.
        if (held && held()) {
            waited_ = 0;
            return;
        }
        waited_ += dt;
        const bool flying = iconsFlying && iconsFlying();
        const bool landing = iconsLanding && iconsLanding();
        // Icons start flying in the frame of the grant or the next one.
        if (landing || waited_ >= kWaitSeconds || (!flying && waited_ > 2 * dt)) {
            phase_ = Phase::Counting;
            counted_ = 0;
        }
        return;
    }
    counted_ += dt;
    const float t = std::min(1.0f, counted_ / kCountSeconds);
    if (t >= 1.0f) {
        phase_ = Phase::Still;
        // Writes the exact target rather than an interpolated value.
        from_ = target_;
        Write(target_);
        Pulse();
        return;
    }
    Write(from_ + (target_ - from_) * t);
}

void CounterRoll::Write(const TokenNum& amount) {
    if (text) text->text = amount.TokenCountText();
}

void CounterRoll::Pulse() {
    if (!picture) return;
    // An unfinished earlier pulse would otherwise keep changing the same scale.
    engine::Tweens::Kill(picture);
    picture->rect().localScale = {1.3f, 1.3f};
    engine::Tweens::Scale(picture, {1, 1}, 0.25f)->SetEase(engine::Ease::OutBack);
}

}  // namespace Game
