#pragma once
// The village controller: creates the village model at start-up, places the saved buildings'
// views when the map opens, founds new buildings in the map's build slots, runs the ambient
// animal calls and serves the statue's once-a-day diamond reward through the game server's
// once-per-day counter 7.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "config/records_village.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "framework/base_controller.h"
#include "player/token_num.h"
#include "village/ui_back_ground_model.h"

namespace engine {
class Node;
}

namespace Game {

class UIBackGround;
class UIArrow;
class BuildButton;
class UIProductBuilding;
class UIBaseBuilding;
class BuildingModel;

class BackGroundController : public Framework::BaseController<BackGroundController> {
public:
    static constexpr int kStatueCounter = 7;

    std::unique_ptr<UIBackGroundModel> uiBackGroundModel;
    engine::Handle<UIBackGround> uiBackGround;
    engine::Handle<UIArrow> uiArrow;
    int randomTimeMin = 0, randomTimeMax = 0;
    static inline int CurrentBuildingId = 0;

    // Start-up (8th of the start-up list): the village model and every building model.
    void BackgroundInit();

    // Map opening: the views of the committee, the saved product buildings, the function buildings.
    void LoadCommitteeObj();
    void LoadProductBuildingObj();
    void LoadFunctionBuildingObj();

    // Whether slot building `buildingId` may be founded now: the founding rule, with the gold
    // of the foundings already under way set aside.
    bool CanStartFounding(int buildingId);
    // The founding task: waits `time` s of game time, then spends and founds only if the rule
    // still holds and the spend succeeds; otherwise the sign is enabled again.
    engine::Task NewBuild(engine::Handle<BuildButton> brand, int buildingId, float time);
    // Founds a product building (model, view when the map is open, GDP); the view or null.
    UIProductBuilding* NewBuildpb(int buildingId, int level);
    // A just-founded e-commerce or merchants building: its model and its map view.
    UIBaseBuilding* NewFunctionBuilding(const TolvaneConfig::BuildingDefine& row);
    // The map view of a function building whose model exists (null when its feature is absent).
    UIBaseBuilding* ShowFunctionBuilding(TolvaneConfig::BuildingType type, BuildingModel* model,
                                         engine::Handle<UIBaseBuilding>& view);
    // Not founded yet, and of a kind that can be founded in this game.
    bool IsFoundable(const TolvaneConfig::BuildingDefine* row) const;
    int FoundingsUnderWay() const { return _foundingsUnderWay; }

    int GetPbTypeIdByLoadOrder(int index) const;
    void UpdateBackGroundSprite();
    void UpdateStatueImage();
    TolvaneConfig::GlobalsVector3 GetCommitteePos() const;
    std::vector<TolvaneConfig::GlobalsVector3> GetPbPos() const;
    engine::Task RandomTimeAnimalCalls();

    // Statue: uses left today (the reply shows or hides the button), the claim and the grant.
    void GetStatueDiamondRequest();
    void ClaimStatueReward();
    void GetTimeRecordRespond(const std::optional<std::string>& text);
    void GetRewards();

private:
    friend class Framework::Singleton<BackGroundController>;
    BackGroundController() = default;

    int _foundingsUnderWay = 0;
    TokenNum _reservedGold;
};

}  // namespace Game
