#pragma once
// One strategy toggle of the live's preparation: the strategy's description, an example success
// rate drawn afresh at every showing, the anchor's bonus to the rate and the strategy's extra
// income. Turning it on chooses the strategy; turning it off does nothing.
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_toggle.h"

namespace Game {

// The strategies in the order the preparation lists them.
enum class RiskType { High = 0, Medium = 1, Low = 2 };

class UIRisk : public engine::Component {
public:
    static constexpr const char* kTypeName = "UIRisk";

    int riskId = -1;                     // the Risk row, set by the preparation window
    RiskType riskType = RiskType::High;  // set in the template
    Framework::MyToggle* riskToggle = nullptr;
    engine::Text* riskDesTxt = nullptr;
    engine::Text* riskDegreeTxt = nullptr;
    engine::Text* reduceValueTxt = nullptr;
    engine::Text* liftIncomeTxt = nullptr;

    void Awake() override;
    void OnEnable() override { Assignment(); }

    // Fills the four texts from the Risk row (a new example rate each time).
    void Assignment();
    // The anchor's bonus to the rate, "+" and a percent.
    void RefreshReduceValue();
    void OnRiskToggleClicked(bool isOn);

    // Finds the toggle and the texts on the node (the window wakes before its toggles do).
    void FindParts();
    static void Register();

private:
    bool found_ = false;
};

}  // namespace Game
