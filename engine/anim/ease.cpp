/*
 * Maps linear progress to eased progress. The In curves and OutBounce are written out as formulas;
 * Out and InOut derive the other variants from an In curve by mirroring it. Evaluate picks the
 * curve for an enumerator, and EaseFromName finds the enumerator for a name through a fixed table.
 */
#include "engine/anim/ease.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of the same steepness. Each shift puts the low point of a bounce at zero: the
// second arc bottoms out at t = 1.5 / 2.75 with 0.75, and the last one reaches 1 at t = 1.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Plays the curve at double speed and half height, then its mirror image. With InQuad, 0.25 gives
// 0.5 * 0.5 / 2 = 0.125 and 0.75 gives 0.875.
float InOut(float (*in)(float), float t) { return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2; }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The formula alone would give about 0.001 at t = 0, so the start is set to exactly 0.
float InExpo(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
// Dips below zero before it rises: t = 0.5 gives about -0.088. Users of the result must bear
// values outside 0..1.
float InBack(float t) {
    const float s = 1.70158f;
    return t * t * ((s + 1) * t - s);
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InElastic(float t) {
    if (t == 0 || t == 1) return t;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
// Turns the curve by half a turn, so a slow start becomes a slow end: InQuad at 0.25 gives 1 -
// 0.75 * 0.75 = 0.4375.
float Out(float (*in)(float), float t) { return 1 - in(1 - t); }

// The size must match the rows: with fewer rows the rest would hold an empty name and Linear, and
// an empty name would then be found. A new enumerator needs a row here and a case in Evaluate.
constexpr std::array<std::pair<std::string_view, Ease>, 25> kNames{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
}};

}  // namespace

// Does not clamp t; Tween::Goto and Sequence::Goto do so before they call it.
float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out(InSine, t);
        case Ease::InOutSine:
            return InOut(InSine, t);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out(InQuad, t);
        case Ease::InOutQuad:
            return InOut(InQuad, t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(InCubic, t);
        case Ease::InOutCubic:
            return InOut(InCubic, t);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return Out(InQuart, t);
        case Ease::InOutQuart:
            return InOut(InQuart, t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return t == 1 ? 1 : Out(InExpo, t);
        case Ease::InOutExpo:
            return InOut(InExpo, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(InBack, t);
        case Ease::InOutBack:
            return InOut(InBack, t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(InElastic, t);
        case Ease::InOutElastic:
            return InOut(InElastic, t);
    }
    // Reached just by a value outside the enumeration, which then runs linearly.
    return t;
}

// The match is exact, upper and lower case included.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (auto& [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace engine
