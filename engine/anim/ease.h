#pragma once
// Easing curves of tweens, by enumeration or by name ("OutCubic", "InQuad", ...).
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// A custom curve: progress 0..1 to eased progress (may overshoot).
using EaseCurve = std::function<float(float)>;

float Evaluate(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
