/*
 * Answers questions about a contest stage from the config table, keeping no state of its own. Each
 * stage getter goes through Row and falls back to zero, false or an empty value when the row is
 * absent.
 */
#include "competitions/beauty/ui_beauty_stage_model.h"

#include "config/config_helper.h"

namespace Game {

// Null means either that no table is loaded or that the stage has no row; callers must check.
const TolvaneConfig::BeautyStageDefine* UIBeautyStageModel::Row(int stage) {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetBeautyStageBystage(stage) : nullptr;
}

int UIBeautyStageModel::StageCount() {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? static_cast<int>(t->BeautyStage.size()) : 0;
}

int UIBeautyStageModel::GetStageLimit(int stage) {
    const auto* row = Row(stage);
    return row ? row->GDPLimit : 0;
}

// The limit itself is enough: with a GDPLimit of 500, 500 unlocks and 499 does not. An unknown
// stage stays locked, although GetStageLimit reports 0 for it.
bool UIBeautyStageModel::IsUnlocked(int stage, const TokenNum& gdp) {
    const auto* row = Row(stage);
    return row && gdp >= TokenNum(row->GDPLimit);
}

std::string UIBeautyStageModel::GetStageTitle(int stage) {
    const auto* row = Row(stage);
    return row ? row->contestTitle : std::string();
}

// Returns a copy, so the caller's list does not depend on the config row.
std::vector<TolvaneConfig::AtlasStructure> UIBeautyStageModel::GetTables(int stage) {
    const auto* row = Row(stage);
    return row ? std::vector<TolvaneConfig::AtlasStructure>(row->tables.begin(), row->tables.end())
               : std::vector<TolvaneConfig::AtlasStructure>{};
}

std::vector<std::string> UIBeautyStageModel::GetCircleLight(int stage) {
    const auto* row = Row(stage);
    return row ? std::vector<std::string>(row->circleLight.begin(), row->circleLight.end())
               : std::vector<std::string>{};
}

std::vector<std::string> UIBeautyStageModel::GetCircleLight2(int stage) {
    const auto* row = Row(stage);
    return row ? std::vector<std::string>(row->circleLight2.begin(), row->circleLight2.end())
               : std::vector<std::string>{};
}

}  // namespace Game
