#pragma once
// The reward pop-up of a building that has just become its next building: the building's picture
// and name, its reward list in the bottom list, doubled by the BuildingTransfer video at the
// Advertise row's factor. A product stage shows its output gain with its specialty's picture (and
// the first time ever the top bar's guide hand); the committee shows its effect, and its claim
// sets off fireworks.
#include <string>

#include "config/records_services.h"
#include "config/records_village.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "framework/ui/ui_base.h"
#include "player/rewards/show_rewards_forms.h"

namespace Game {

class UIBuildingShowRewards : public TwoButtonShowRewards {
public:
    static constexpr const char* kProductFirst = "ProductFrist";

    // `spineObj` (the building's picture, waiting inactive) and its request go with the form.
    UIBuildingShowRewards(const TolvaneConfig::BuildingDefine& cfg, engine::Node* spineObj,
                          engine::AssetRequestPtr request, const TolvaneConfig::AdvertiseDefine* adsCfg);
    ~UIBuildingShowRewards() override;
    void Show() override;

    const TolvaneConfig::BuildingDefine& cfg;
    engine::Handle<engine::Node> spineObj;
    engine::AssetRequestPtr spineRequest;
    std::string buildingTitleName;  // the building's name
    std::string redBgTitleText;     // the Advertise row's title
    bool isCommittee = false;
    bool isProduct = false;
    std::string createGoldDes;  // a product stage's output gain
    const engine::Sprite* specSprite = nullptr;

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
