#pragma once
// The village model: reads "BuildingData" at start-up and turns it into the building models of
// the registry, and writes the registry's buildings back whenever the game saves.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/records_village.h"
#include "framework/base_model.h"
#include "framework/game_mgr_listeners.h"
#include "village/building_data.h"

namespace Game {

class UIBackGroundModel : public Framework::BaseModel, public Framework::IDataSave {
public:
    BuildingData buildingData;
    std::vector<TolvaneConfig::BuildingInitInfoDefine> pbloadOrderCfgList;
    std::vector<std::string> animalCall;
    // Saved buildings whose table row is missing (a content update dropped it): written back as
    // they were read, under their saved keys.
    std::map<int, ProductBuildingSave> keptWithoutRow;

    UIBackGroundModel();
    ~UIBackGroundModel() override;

    void SetModelToControl() override {}
    void LoadData() override;
    void SaveData() override;
    void UpdateAnimalCall();
    // The statue's uses-left reply: shows the statue button when exactly one is left today.
    void GetStatueDiamondRespond(const std::optional<std::string>& text);

    const BuildingData& BuildingDataRef() const { return buildingData; }
    const std::vector<TolvaneConfig::BuildingInitInfoDefine>& PbloadOrderCfgList() const { return pbloadOrderCfgList; }
};

}  // namespace Game
