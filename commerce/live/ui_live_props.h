#pragma once
// One live-prop button of the live window: the prop's icon, the rate it adds and how many the
// player holds. Giving a prop spends one, posts a gift comment, plays the prop's effect over the
// anchor and raises the live's success rate.
#include <memory>

#include "commerce/ecom/ui_specialty.h"
#include "config/records_shared.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"

namespace Game {

class UILiveProps : public UISpecialty {
public:
    // Shown when the rate cannot rise any more.
    static constexpr const char* kRateFullTips = "成功率已到100%";
    // How long an effect without any clip length stays.
    static constexpr float kEffectFallbackSeconds = 1.5f;

    Framework::MyButton* btn = nullptr;
    const TolvaneConfig::ItemDefine* itemDefine = nullptr;
    float curRisk = 0;
    engine::Handle<engine::Node> livePropObj;
    engine::AssetRequestPtr assetRequest;
    std::shared_ptr<Framework::Timer> effectTimer;

    // Binds the button's parts under `node` and its tap (once, when the live window is made).
    void Bind(engine::Node* node);
    // Binds the button to a prop for this opening of the live window; the effect is made hidden.
    void SetDefine(const TolvaneConfig::ItemDefine& define);
    void RefreshNum();
    void OnButtonClicked();
    // The live window closes: the effect goes.
    void CloseUI();

    // Seconds an effect plays: its animator's clip, else its skeleton's animation.
    static float EffectSeconds(const engine::Node& effect);
};

}  // namespace Game
