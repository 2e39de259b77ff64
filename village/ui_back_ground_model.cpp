/*
 * Converts between the saved village document and the live building models in the registry.
 * Loading fills the registry's committee, function and product buildings; saving collects their
 * ids and states from there again. A product building that the registry cannot take is kept beside
 * it and merged back into the document on each save.
 */
#include "village/ui_back_ground_model.h"

#include "config/config_helper.h"
#include "engine/json/json.h"
#include "framework/data_store.h"
#include "framework/game_mgr.h"
#include "framework/my_log.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/time_record.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/function_buildings.h"
#include "village/map/ui_back_ground.h"
#include "village/village_hooks.h"

namespace Game {

UIBackGroundModel::UIBackGroundModel() {
    AddSaveEvent();
    LoadData();
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig()) pbloadOrderCfgList = t->BuildingInitInfo;
    // Comes after LoadData, which creates the committee model.
    UpdateAnimalCall();
}

// The model lives for the whole game; the dispatcher goes with it when the game ends.
UIBackGroundModel::~UIBackGroundModel() = default;

void UIBackGroundModel::LoadData() {
    auto& registry = BuildingController::Instance();
    // An unreadable document has been set aside by the save store: the village starts fresh
    // without destroying it.
    auto saved = Framework::DataStore::Read<BuildingData>(BuildingData::SaveKey);
    buildingData = saved ? std::move(*saved) : BuildingData{};
    // Created before the return below, so a fresh village gets a committee too, from the default
    // cmtId.
    registry.committeeModel = std::make_unique<CommitteeModel>(buildingData.cmtId);
    if (!saved) return;
    // The e-commerce and merchants buildings come with their own features; their ids are kept.
    auto function = [&](TolvaneConfig::BuildingType type, int id, std::unique_ptr<BuildingModel>& model) {
        const auto* kind = FunctionBuildings::Find(type);
        // An id of 0 or less, or one without a table row, makes no model. The id still survives in
        // buildingData, because SaveData overwrites it only where a model exists.
        if (kind && id > 0 && registry.GetBuildingDefine(id)) model = kind->makeModel(id);
    };
    function(TolvaneConfig::BuildingType::ECom, buildingData.eComId, registry.eComBuildingModel);
    function(TolvaneConfig::BuildingType::Merchants, buildingData.merchantId, registry.merchantBuildingModel);
    keptWithoutRow.clear();
    for (const auto& [typeId, pb] : buildingData.dicOwnPB) {
        // The row is looked up first, so no model is built for an unknown id. A building that the
        // registry refuses to add is kept in the same way as one without a row.
        if (!registry.GetBuildingDefine(pb.buildingBuildid) ||
            !registry.AddProductBuildingModel(std::make_unique<ProductBuildingModel>(pb))) {
            Framework::MyLog::LogError("存档中的建筑没有配置，原样保留 Id为" + std::to_string(pb.buildingBuildid));
            keptWithoutRow.emplace(typeId, pb);
        }
    }
}

void UIBackGroundModel::SaveData() {
    auto& registry = BuildingController::Instance();
    if (registry.committeeModel) buildingData.cmtId = registry.committeeModel->buildid;
    if (registry.eComBuildingModel) buildingData.eComId = registry.eComBuildingModel->buildid;
    if (registry.merchantBuildingModel) buildingData.merchantId = registry.merchantBuildingModel->buildid;
    // Rebuilt from the registry on each save, so an entry with neither a model nor a kept record
    // drops out.
    buildingData.dicOwnPB.clear();
    for (const auto& [typeId, model] : registry.DicPbModels()) {
        // Runs before ToSave, so whatever it changes is part of the saved copy.
        model->ResetData();
        buildingData.dicOwnPB[typeId] = model->ToSave();
    }
    // try_emplace leaves an existing key alone: if the registry and the kept records both hold
    // type 7, the registry's building is the one written.
    for (const auto& [typeId, pb] : keptWithoutRow) buildingData.dicOwnPB.try_emplace(typeId, pb);
    Framework::DataStore::Write(BuildingData::SaveKey, buildingData);
}

void UIBackGroundModel::UpdateAnimalCall() {
    animalCall.clear();
    // Without a committee row the list stays empty.
    if (const auto* row = BuildingController::Instance().GetCurCommitteeDefine()) {
        animalCall.assign(row->animalCall.begin(), row->animalCall.end());
    }
}

void UIBackGroundModel::GetStatueDiamondRespond(const std::optional<std::string>& text) {
    if (!text) return;
    // A reply that does not parse is treated as no reply.
    auto reply = ReadReply<RecordNumRespond>(*text);
    // A code other than 1 leaves the button as it was. With code 1, data 1 passes true, while 0 or
    // 2 passes false.
    if (!reply || reply->code != 1) return;
    if (auto* map = BackGroundController::Instance().uiBackGround.Get()) map->SetStatueBtnActive(reply->data == 1);
}

}  // namespace Game
