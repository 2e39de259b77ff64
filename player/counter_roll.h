#pragma once
// A currency counter of the top bar that counts up to a larger amount instead of jumping to it:
// while reward icons fly to its picture it keeps the old amount, counts up as they land and ends
// with a short pulse of its picture; with nothing flying it counts up at once. A smaller amount
// (a payment) shows at once.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "player/token_num.h"

namespace Game {

class CounterRoll : public engine::Component {
public:
    static constexpr float kCountSeconds = 0.6f;  // from the first icon's landing to the new amount
    static constexpr float kWaitSeconds = 1.5f;   // the longest the old amount waits for icons

    engine::Text* text = nullptr;
    engine::Node* picture = nullptr;  // where the icons land; it pulses when the count ends
    // Whether icons are on their way to the picture, and whether they have begun to land.
    std::function<bool()> iconsFlying;
    std::function<bool()> iconsLanding;
    // Whether a window still shows the reward to claim: the old amount waits as long as it does.
    std::function<bool()> held;

    // The amount to show. The first amount shows at once.
    void Show(const TokenNum& amount);
    const TokenNum& Target() const { return target_; }
    bool Counting() const { return phase_ != Phase::Still; }

    void Update() override;

private:
    enum class Phase { Still, Waiting, Counting };
    void Write(const TokenNum& amount);
    void Pulse();

    Phase phase_ = Phase::Still;
    bool shownOnce_ = false;
    TokenNum from_, target_;
    float waited_ = 0, counted_ = 0;
};

}  // namespace Game
