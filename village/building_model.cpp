/*
 * Looks up the building's table row through the registry by buildid on each call and keeps no
 * copy, so type and next stage follow as soon as buildid changes. An id without a row gives type
 * 0.
 */
#include "village/building_model.h"

#include "framework/my_log.h"
#include "village/building_controller.h"

namespace Game {

const TolvaneConfig::BuildingDefine* BuildingModel::GetCurBuildDefine() const {
    return BuildingController::Instance().GetBuildingDefine(buildid);
}

int BuildingModel::buildTypeId() const {
    const auto* row = GetCurBuildDefine();
    return row ? row->typeID : 0;
}

bool BuildingModel::IsCanTransforme() const {
    const auto* row = GetCurBuildDefine();
    return row && row->nextBuildID > 0;
}

const TolvaneConfig::BuildingDefine* BuildingModel::GetNextBuildingDefine() const {
    const auto* row = GetCurBuildDefine();
    int next = row ? row->nextBuildID : 0;
    const auto* nextRow = next > 0 ? BuildingController::Instance().GetBuildingDefine(next) : nullptr;
    // A last stage, with nextBuildID 0 or less, also ends here, so ask IsCanTransforme first.
    if (!nextRow) Framework::MyLog::LogError("未找到该建筑下一级配置，下一级ID为：" + std::to_string(next));
    return nextRow;
}

}  // namespace Game
