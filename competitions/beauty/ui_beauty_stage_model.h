#pragma once
// The contest stages as the BeautyStage table gives them, by stage number from 1: the GDP that
// opens a stage, its title, its table pictures and its circle lights. The stage page, the match
// window and the contest's red dot read them here.
#include <string>
#include <vector>

#include "config/records_competitions.h"
#include "config/records_shared.h"
#include "framework/base_model.h"
#include "player/token_num.h"

namespace Game {

class UIBeautyStageModel : public Framework::BaseModel {
public:
    void SetModelToControl() override {}

    static const TolvaneConfig::BeautyStageDefine* Row(int stage);
    // The number of stages the table lists.
    static int StageCount();
    // 0 for a stage the table does not have.
    static int GetStageLimit(int stage);
    // Whether `gdp` opens the stage. Amounts are compared as amounts: late-game GDP is beyond
    // any fixed-width integer.
    static bool IsUnlocked(int stage, const TokenNum& gdp);
    static std::string GetStageTitle(int stage);
    static std::vector<TolvaneConfig::AtlasStructure> GetTables(int stage);
    static std::vector<std::string> GetCircleLight(int stage);
    static std::vector<std::string> GetCircleLight2(int stage);
};

}  // namespace Game
