#pragma once
// The friends' tower: the own tower and the friends' towers from the game server, building a
// floor and helping a friend. Opened from the top bar's tower button once the village's GDP has
// reached the unlock of the BuildTower row; the window shows one tower at a time.
#include <memory>
#include <vector>

#include "config/records_daily.h"
#include "daily/tower/build_tower_model.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"

namespace Game {

class UIBuildTower;

class BuildTowerController : public Framework::BaseController<BuildTowerController> {
public:
    void Init();
    void LoadBuildTowerDefine();

    void BuildTowerRequest(RequestState state);
    void BuildSelfTowerRequest();
    void HelpFriendRequest(int id);

    const engine::Sprite* GetBuildSpriteByType(TolvaneConfig::TowerType type, int id) const;
    void SetMaskActive();
    void ClearFriendContent();
    void InitLoopListView();
    void RefreshTower();
    void RefreshBuildTowerBtnInteractable(bool interactable);
    void SetHelpBtnInteractable(bool interactable);
    void DoRatio(int ratio);
    void GetRewards();

    UIBuildTower* view() const { return uiBuildTower.Get(); }
    BuildTowerModel& Model() { return *buildTowerModel; }

    engine::Handle<UIBuildTower> uiBuildTower;
    std::unique_ptr<BuildTowerModel> buildTowerModel;
    const TolvaneConfig::BuildTowerDefine* topBuildTowerDefine = nullptr;
    const TolvaneConfig::BuildTowerDefine* downBuildTowerDefine = nullptr;
    const TolvaneConfig::BuildTowerDefine* boardBuildTowerDefine = nullptr;
    std::vector<const TolvaneConfig::BuildTowerDefine*> towerBuildTowerDefines, towerBgBuildTowerDefines;
};

}  // namespace Game
