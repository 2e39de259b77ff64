#pragma once
// The reward pop-up of a building that has just become its next building: its reward list in the
// bottom list, doubled by the BuildingTransfer video at the Advertise row's factor; the committee's
// claim sets off fireworks.
#include <string>

#include "config/records_services.h"
#include "config/records_village.h"
#include "framework/ui/ui_base.h"
#include "player/rewards/show_rewards_forms.h"

namespace Game {

class UIBuildingShowRewards : public TwoButtonShowRewards {
public:
    UIBuildingShowRewards(const TolvaneConfig::BuildingDefine& cfg, const TolvaneConfig::AdvertiseDefine* adsCfg);
    void Show() override;

    const TolvaneConfig::BuildingDefine& cfg;
    std::string title;     // the building's name
    std::string redTitle;  // the Advertise row's title

private:
    void AfterClaim(bool doubled);
};

// Fireworks over the screen for `stayTime` seconds of game time (the window's data, an int).
class UIShowRewardsFireworkView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIShowRewardsFireworkView";
    std::string_view UIName() const override { return kUIName; }

    int stayTime = 7;
    std::shared_ptr<Framework::Timer> _timer;

    // The one way in: how many seconds the fireworks stay, as the window's data.
    static void Show(int seconds);

    void Refresh() override;
    void SetViewToControl() override {}
    void OnDestroy() override { Framework::Timer::Cancel(_timer); }
    void PlayAudio();
    void Close();
};

}  // namespace Game
