/*
 * Answers reads of the server's ad switches and rewires window buttons by them. GetConfig fills a
 * shared copy of the switch file from the AdsSystem that SystemControl returns and serves later
 * reads from that copy. The button methods turn a switch into a choice of which action the button
 * carries.
 */
#include "player/ads/ads_switch_config.h"

#include "engine/core/random.h"
#include "engine/core/reset.h"
#include "framework/system_control.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ads_system.h"
#include "player/service_hooks.h"

namespace Game {

std::optional<SwitchData>& AdsSwitchConfig::switchData() {
    static std::optional<SwitchData> data;
    static bool registered = false;
    // The reset clears the flag as well, so the first use after it registers again.
    if (!registered) {
        registered = true;
        engine::Resets::Register(&data, [] {
            data.reset();
            registered = false;
        });
    }
    return data;
}

float AdsSwitchConfig::GetConfig(const std::string& key) {
    auto& data = switchData();
    if (!data) {
        if (auto* ads = Framework::SystemControl::Get<AdsSystem>()) {
            // The reply may come later; until then this returns 0, and the next read looks again.
            if (!ads->switchData()) ads->GetSwitchesState();
            data = ads->switchData();
        }
        if (!data) return 0;
    }
    auto it = data->data.switches.find(key);
    return it == data->data.switches.end() ? 0.0f : it->second;
}

void AdsSwitchConfig::SetShowRewardsForceVideo(Framework::MyButton* normalBtn, std::function<void()> normalAction,
                                               std::function<void()> doubleBtnAction) {
    const float r = engine::Random::Range(0.0f, 100.0f);
    // A switch of 0.3 gives a threshold of 30, about three chances in ten; at 0 no draw is below
    // it.
    if (r < 100.0f * GetConfig(ForceVideoID))
        SetForceVideo(normalBtn, std::move(doubleBtnAction));
    else
        ResetForceVideo(normalBtn, std::move(normalAction));
}

void AdsSwitchConfig::SetForceVideo(Framework::MyButton* normalBtn, std::function<void()> doubleBtnAction) {
    if (!normalBtn) return;
    Framework::UIUtils::ButtonRemoveListener(normalBtn);
    Framework::UIUtils::ButtonAddListener(normalBtn, std::move(doubleBtnAction));
}

void AdsSwitchConfig::ResetForceVideo(Framework::MyButton* normalBtn, std::function<void()> normalAction) {
    if (!normalBtn) return;
    Framework::UIUtils::ButtonRemoveListener(normalBtn);
    Framework::UIUtils::ButtonAddListener(normalBtn, std::move(normalAction));
}

void AdsSwitchConfig::SetLuckDrawForce(Framework::MyButton* normalBtn, std::function<void()> doubleBtnAction) {
    auto& hooks = ServiceHooks::Current();
    // With a switch of 5, a count of 5 or more forces the video and restarts the count; below that
    // the button is left as it was.
    if (GetConfig(ForceLuckDrawAD) <= static_cast<float>(hooks.GetLuckDrawCount())) {
        hooks.SetLuckDrawCount(0);
        SetForceVideo(normalBtn, std::move(doubleBtnAction));
    }
}

}  // namespace Game
