/*
 * Puts the village's buildings on the map and founds new ones, with the models kept in
 * BuildingController and the views placed under the map's slot nodes. The Load methods make views
 * for models that already exist, so the models have to be registered first. A founding goes from
 * CanStartFounding through the timed NewBuild, which sets gold aside while it waits, to NewBuildpb
 * or NewFunctionBuilding. The statue's reward is granted from the server's reply, not from the
 * request. Code that needs the map checks its handle first, so a closed map is no error.
 */
#include "village/back_ground_controller.h"

#include "config/config_helper.h"
#include "engine/core/random.h"
#include "engine/json/json.h"
#include "framework/encrypt_tool.h"
#include "framework/event_center.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/server_client.h"
#include "player/net/server_port.h"
#include "player/net/time_record.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/function_buildings.h"
#include "village/map/build_button.h"
#include "village/map/ui_back_ground.h"
#include "village/map/ui_committee.h"
#include "village/map/ui_product_building.h"
#include "village/product_building_model.h"
#include "village/save_game.h"
#include "village/village_hooks.h"
#include "village/village_text.h"

namespace Game {

using TolvaneConfig::BuildingType;

namespace {

// Null while no tables are loaded, so callers test the result before reading it.
const TolvaneConfig::GeneralDefine* General(TolvaneConfig::GeneralType type) {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetGeneralByGeneral_Type(type) : nullptr;
}

}  // namespace

void BackGroundController::BackgroundInit() {
    uiBackGroundModel = std::make_unique<UIBackGroundModel>();
    // Without the row both bounds stay 0, and RandomTimeAnimalCalls falls back to its shortest
    // wait.
    if (const auto* row = General(TolvaneConfig::GeneralType::RandomTime)) {
        randomTimeMin = row->RangeInt_Arg0.Min;
        randomTimeMax = row->RangeInt_Arg0.Max;
    }
}

void BackGroundController::LoadCommitteeObj() {
    auto* map = uiBackGround.Get();
    auto& registry = BuildingController::Instance();
    if (!map || !registry.committeeModel) return;
    Framework::UIManager::Instance().ShowUIPrefabs<UICommittee>(map->committeeNode, registry.committeeModel->buildid);
}

void BackGroundController::LoadProductBuildingObj() {
    auto* map = uiBackGround.Get();
    if (!map) return;
    auto& registry = BuildingController::Instance();
    for (const auto& [typeId, model] : registry.DicPbModels()) {
        // The slot is taken, so its build button goes before the building's view is placed there.
        map->SetPbBuildingBtnActive(model->buildingBuildid, false);
        auto* view = Framework::UIManager::Instance().ShowUIPrefabs<UIProductBuilding>(
            map->GetBuildParentNodeById(model->buildingBuildid), model->buildingBuildid);
        if (view) registry.AddProductBuildingView(model->buildTypeId(), view);
    }
}

void BackGroundController::LoadFunctionBuildingObj() {
    // The e-commerce and merchants buildings and their views come with their own features.
    auto* map = uiBackGround.Get();
    if (!map) return;
    auto& registry = BuildingController::Instance();
    // A building not founded yet has a null model; ShowFunctionBuilding then returns early and
    // leaves the slot's button and the handle alone.
    ShowFunctionBuilding(BuildingType::ECom, registry.eComBuildingModel.get(), registry.uieComBuilding);
    ShowFunctionBuilding(BuildingType::Merchants, registry.merchantBuildingModel.get(), registry.uiMerchantBuilding);
}

UIBaseBuilding* BackGroundController::ShowFunctionBuilding(BuildingType type, BuildingModel* model,
                                                           engine::Handle<UIBaseBuilding>& view) {
    auto* map = uiBackGround.Get();
    const auto* kind = FunctionBuildings::Find(type);
    if (!map || !kind || !model) return nullptr;
    map->SetPbBuildingBtnActive(model->buildid, false);
    // The view is made by name, so its static type is not known here. A view of another type casts
    // to null, and the handle below is then empty.
    auto* made = dynamic_cast<UIBaseBuilding*>(Framework::UIManager::Instance().ShowUIPrefabs(
        kind->viewName, map->GetBuildParentNodeById(model->buildid), model->buildid, false));
    view = engine::Handle<UIBaseBuilding>(made);
    return made;
}

bool BackGroundController::IsFoundable(const TolvaneConfig::BuildingDefine* row) const {
    if (!row) return false;
    auto& registry = BuildingController::Instance();
    switch (row->type) {
        case BuildingType::Product:
            // Uses the quiet lookup because having no model is the normal case here;
            // GetPbModelByTypeId would log an error each time.
            return !registry.GetPbModelByTypeIdQuiet(row->typeID);
        case BuildingType::ECom:
            return FunctionBuildings::Find(row->type) && !registry.eComBuildingModel;
        case BuildingType::Merchants:
            return FunctionBuildings::Find(row->type) && !registry.merchantBuildingModel;
        default:
            // The committee ends up here, so it can be upgraded but not founded.
            return false;
    }
}

bool BackGroundController::CanStartFounding(int buildingId) {
    auto& registry = BuildingController::Instance();
    const auto* row = registry.GetBuildingDefine(buildingId);
    // The e-commerce and merchants buildings can be founded once their features are in the game.
    if (!IsFoundable(row)) return false;
    // Level 0 means not built yet, so the conditions of level 1 are tested. The false keeps a
    // refusal from showing a message.
    if (!registry.NewOrUpgradeBuild(buildingId, 0, false)) return false;
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    // The rule above compares the gold with this cost alone. With 1000 gold, 600 set aside and a
    // cost of 500 it passes, but 600 + 500 = 1100 is more than 1000, so this refuses.
    return player && player->GetGold() >= _reservedGold + TokenNum(registry.GetBuildCost(buildingId, 1));
}

engine::Task BackGroundController::NewBuild(engine::Handle<BuildButton> brand, int buildingId, float time) {
    auto& registry = BuildingController::Instance();
    // Kept across the wait, so the amount released and spent later is exactly the amount set aside
    // now.
    const TokenNum cost(registry.GetBuildCost(buildingId, 1));
    ++_foundingsUnderWay;
    _reservedGold = _reservedGold + cost;
    co_await engine::WaitSeconds{time};
    // Released straight after the wait, ahead of the early returns, so a founding that is dropped
    // does not keep gold locked.
    --_foundingsUnderWay;
    _reservedGold = _reservedGold - cost;
    // A negative reserve would let CanStartFounding accept more than the player can pay.
    if (_reservedGold < 0) _reservedGold = TokenNum("0");

    // Fetched after the wait, since the map may have closed in the meantime.
    const auto* row = registry.GetBuildingDefine(buildingId);
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    auto* map = uiBackGround.Get();
    // The gold may have gone meanwhile: found only when the rule still holds and the spend works.
    const bool stillAllowed = IsFoundable(row) && registry.NewOrUpgradeBuild(buildingId, 0, false);
    // ConsumeGold stands last, so no gold is taken when an earlier condition already fails.
    if (!stillAllowed || !wallet || !wallet->ConsumeGold(cost)) {
        if (!row) {
            Framework::MyLog::LogError(FormatText("新建建筑类型不匹配,检查ID{0}", {std::to_string(buildingId)}));
        }
        // The sign is held by handle and looked up again, because it may have gone during the
        // wait.
        if (auto* sign = brand.Get()) sign->SetInteractable(true);
        if (map) map->OnFoundingDropped();
        co_return;
    }
    if (auto* sign = brand.Get()) sign->node()->SetActive(false);
    // The row is not null from here on: IsFoundable refuses a null row, and that path has
    // returned.
    if (row->type != BuildingType::Product) {
        UIBaseBuilding* view = NewFunctionBuilding(*row);
        // Saved once the gold is spent and the model registered, and before the animation, so the
        // save does not depend on the animation finishing.
        SaveGame();
        if (map) map->PlayNewBuilding(view, map->GetSlotAnchoredPosition(buildingId));
        co_return;
    }
    UIProductBuilding* view = NewBuildpb(buildingId, 1);
    SaveGame();
    if (map) map->PlayNewBuilding(view, map->GetSlotAnchoredPosition(buildingId));
}

UIBaseBuilding* BackGroundController::NewFunctionBuilding(const TolvaneConfig::BuildingDefine& row) {
    auto& registry = BuildingController::Instance();
    const auto* kind = FunctionBuildings::Find(row.type);
    if (!kind) return nullptr;
    // References to the registry's own slots, so the assignments below store into it. A type other
    // than ECom is taken for the merchants building, so callers must pass one of these two.
    auto& model = row.type == BuildingType::ECom ? registry.eComBuildingModel : registry.merchantBuildingModel;
    auto& view = row.type == BuildingType::ECom ? registry.uieComBuilding : registry.uiMerchantBuilding;
    // The model has to be there before ShowFunctionBuilding, which gives no view for a null one.
    model = kind->makeModel(row.id);
    UIBaseBuilding* made = ShowFunctionBuilding(row.type, model.get(), view);
    if (made) made->SetRevealed(false);  // shown when the founding smoke has cleared
    CurrentBuildingId = row.id;
    if (kind->founded) kind->founded();
    return made;
}

UIProductBuilding* BackGroundController::NewBuildpb(int buildingId, int level) {
    auto& registry = BuildingController::Instance();
    const int typeId = registry.GetBuildTypeIdById(buildingId);
    const auto* pb = registry.GetPbDefineById(buildingId);
    // Registered before the broadcast, so listeners already find the new model. If the type has a
    // model, the registry keeps that one and drops this.
    registry.AddProductBuildingModel(
        std::make_unique<ProductBuildingModel>(buildingId, level, 1, TokenNum("0"), -1, pb ? pb->goldStorageTime : 0));
    Framework::EventCenter::Broadcast(Framework::EventMsgType::EcomRefreshSpecialty);
    UIProductBuilding* view = nullptr;
    if (auto* map = uiBackGround.Get()) {
        view = Framework::UIManager::Instance().ShowUIPrefabs<UIProductBuilding>(
            map->GetBuildParentNodeById(buildingId), buildingId);
        if (view) {
            view->SetRevealed(false);  // shown when the founding smoke has cleared
            registry.AddProductBuildingView(typeId, view);
        }
    }
    CurrentBuildingId = buildingId;
    // The GDP is added whether or not the map is open, since it depends only on the level row and
    // the wallet.
    if (const auto* lv = registry.GetPbLevelDefineByTypeId(typeId, level)) {
        if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) {
            wallet->AddGDP(std::string_view(lv->GDPAddition));
        }
    }
    // Sent last, when the model, the view and the GDP are all in place for listeners.
    Framework::EventCenter::Broadcast(Framework::EventMsgType::ProductBuildingUnlock);
    return view;
}

int BackGroundController::GetPbTypeIdByLoadOrder(int index) const {
    const auto& slots = uiBackGroundModel->pbloadOrderCfgList;
    // at() throws for an index past the end, and for a negative one too, since the cast turns it
    // into a huge number. A slot whose building has no row gives type 0.
    return BuildingController::Instance().GetBuildTypeIdById(slots.at(static_cast<std::size_t>(index)).ID);
}

void BackGroundController::UpdateBackGroundSprite() {
    // Needs only the model, so the animal calls are brought up to date even while the map is
    // closed.
    if (uiBackGroundModel) uiBackGroundModel->UpdateAnimalCall();
    if (auto* map = uiBackGround.Get()) map->ChangedBgSprite();
}

void BackGroundController::UpdateStatueImage() {
    if (auto* map = uiBackGround.Get()) map->UpdateStatueImage();
}

TolvaneConfig::GlobalsVector3 BackGroundController::GetCommitteePos() const {
    const auto* row = BuildingController::Instance().GetCurCommitteeDefine();
    // With no committee row the caller gets a default position, not an error.
    return row ? row->CommPos : TolvaneConfig::GlobalsVector3{};
}

std::vector<TolvaneConfig::GlobalsVector3> BackGroundController::GetPbPos() const {
    const auto* row = BuildingController::Instance().GetCurCommitteeDefine();
    if (!row) return {};
    return {row->PbPos.begin(), row->PbPos.end()};
}

engine::Task BackGroundController::RandomTimeAnimalCalls() {
    for (;;) {
        // An empty or reversed range gives the lower bound and skips the random draw.
        int seconds =
            randomTimeMax > randomTimeMin ? engine::Random::Range(randomTimeMin, randomTimeMax) : randomTimeMin;
        // The arms are an existing list and a temporary one, so this binds to a copy that lives
        // until the end of the pass. A list changed during the wait is picked up on the next pass.
        const auto& calls = uiBackGroundModel ? uiBackGroundModel->animalCall : std::vector<std::string>{};
        if (!calls.empty() && VillageHooks::IsMainMusicPlaying()) {
            // The index needs Range to leave out its upper bound: with three calls it may be 0, 1
            // or 2.
            Framework::UIHooks::PlayShortSound(
                calls[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(calls.size())))]);
        }
        // Waits at least one second, also on a pass that played nothing. With both bounds at 0 the
        // loop would otherwise run without a real pause.
        co_await engine::WaitSeconds{static_cast<float>(std::max(seconds, 1))};
    }
}

void BackGroundController::GetStatueDiamondRequest() {
    // Captures nothing and goes through Instance(), so a late reply holds no pointer to a map or
    // model that has gone.
    auto reply = [](const std::optional<std::string>& text) {
        if (auto& self = Instance(); self.uiBackGroundModel) self.uiBackGroundModel->GetStatueDiamondRespond(text);
    };
    const std::string address =
        ServerPort::Address(TolvaneConfig::RequestType::TimeRecord) + "?index=" + std::to_string(kStatueCounter);
    ServerPort::Get(address, reply);
}

void BackGroundController::ClaimStatueReward() {
    // Asking grants nothing yet; the reward waits for GetTimeRecordRespond to accept the reply.
    auto reply = [](const std::optional<std::string>& text) { Instance().GetTimeRecordRespond(text); };
    SendTimeRecordRequest(kStatueCounter, reply);
}

void BackGroundController::GetTimeRecordRespond(const std::optional<std::string>& text) {
    auto* map = uiBackGround.Get();
    if (!text) {
        if (map) map->GetStatueDiamondFail();
        return;
    }
    // A reply that does not parse is treated as no reply.
    auto reply = ReadReply<TimeRecordRespond>(*text);
    if (!reply) {
        if (map) map->GetStatueDiamondFail();
        return;
    }
    // The reward needs both code 1 and data that AesDecrypt accepts for this counter. Otherwise
    // nothing is granted and neither map callback runs.
    if (reply->code != 1 || !Framework::EncryptTool::AesDecrypt(reply->data, kStatueCounter)) return;
    if (map) map->GetStatueDiamondSuccess();
    // Outside the map check, so a player who has closed the map still gets the reward.
    GetRewards();
}

void BackGroundController::GetRewards() {
    // The statue's reward list is kept in the HideTask row, so changing that row changes what the
    // statue gives.
    const auto* row = General(TolvaneConfig::GeneralType::HideTask);
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    if (!row || !wallet) return;
    wallet->AddItem(std::vector<TolvaneConfig::RewardItem>(row->rewardList_Arg0.begin(), row->rewardList_Arg0.end()));
}

}  // namespace Game
