// The registry's pictures and effects: building figures, the committee's head, loudspeaker and
// scene, the specialties of the product stages and their flight after a transformation.
#include "config/config_helper.h"
#include "engine/assets/text_asset.h"
#include "engine/core/node.h"
#include "framework/asset_helpers.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/fx_manager.h"
#include "framework/media/res_effect.h"
#include "framework/my_log.h"
#include "framework/ui/feature_hooks.h"
#include "player/building_picture.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/map/ui_product_building.h"

namespace Game {
namespace {

// A template of the committee row that may not be drawn yet: made when its file exists.
engine::Node* InstantiateIfDrawn(const std::string& path, engine::Node* parent, engine::AssetRequestPtr* request) {
    // An empty or unresolved path ends in null before Instantiate is called, so `request` is left
    // as the caller passed it.
    if (path.empty() || !engine::assets::Resolve(path)) return nullptr;
    return engine::AssetManager::Instantiate(path, parent, request);
}

}  // namespace

engine::Node* BuildingController::GetBuildingSpine(int buildingId, engine::Node* parent,
                                                   engine::AssetRequestPtr* request) {
    const auto* row = GetBuildingDefine(buildingId);
    if (!row) {
        Framework::MyLog::LogError("GetBuildingSpine is null ！buildingId is " + std::to_string(buildingId));
        return nullptr;
    }
    return InstantiateBuildingPicture(*row, parent, request, {300, 300});
}

const engine::Sprite* BuildingController::GetCommitteeImage() {
    const auto* row = GetCurCommitteeDefine();
    return row ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->TitleHead) : nullptr;
}

// The row is found by the committee's rank id; the level serves the log line alone. A missing
// model, a missing row and a failed instantiation all meet in that one line, and a missing row has
// by then been logged by GetTyphonDefine too.
engine::Node* BuildingController::GetTyphonPrefab(engine::Node* parent, engine::AssetRequestPtr* request) {
    const auto* row = committeeModel ? committeeModel->GetTyphonDefine() : nullptr;
    engine::Node* made = row ? engine::AssetManager::Instantiate(row->TyphonPrefab, parent, request) : nullptr;
    if (!made)
        Framework::MyLog::LogError("GetTyphonPrefab is null ！committeeLevel is " +
                                   std::to_string(committeeModel ? committeeModel->level : 0));
    return made;
}

engine::Node* BuildingController::GetBackGroundSpine(engine::Node* parent, engine::AssetRequestPtr* request) {
    const auto* row = GetCurCommitteeDefine();
    return row ? InstantiateIfDrawn(row->sceneSpine, parent, request) : nullptr;
}

const engine::Sprite* BuildingController::GetBackGroundSprite() {
    // Cleared first so that a rank without a picture does not keep the previous rank's. The
    // returned pointer leads into this member, so a sprite got from an earlier call must not be
    // used after the next one.
    bgCacheSprite.reset();
    const auto* row = GetCurCommitteeDefine();
    if (!row || row->sceneSprite.empty()) return nullptr;
    bgCacheSprite = Framework::PictureSprite(row->sceneSprite);
    // Without the rank's picture the colour bands show alone.
    return bgCacheSprite ? &*bgCacheSprite : nullptr;
}

int BuildingController::GetSpecialtyIdByBuildingId(int buildingId) const {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (!tables) return 0;
    // The first matching row wins if a stage is listed twice. The 0 for no match is what the two
    // callers below test before they look anything up.
    for (const auto& row : tables->Specialty)
        if (row.buildingID == buildingId) return row.itemID;
    return 0;
}

const engine::Sprite* BuildingController::GetSpecSpriteByBuildId(int buildingId) const {
    const int item = GetSpecialtyIdByBuildingId(buildingId);
    return item ? Framework::AtlasMgr::Instance().GetSpriteByItemID(item) : nullptr;
}

// Purely visual: when any piece is lacking, the flight is dropped without a log line and nothing
// else changes.
void BuildingController::DoFlySpecialty(const TolvaneConfig::BuildingDefine& row) {
    if (row.type != TolvaneConfig::BuildingType::Product) return;
    const int item = GetSpecialtyIdByBuildingId(row.id);
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    // An item of 0 skips the lookup. A specialty that is found also proves that tables is not
    // null, which the GetItemByid call further down relies on.
    const auto* specialty = item && tables ? tables->GetSpecialtyByitemID(item) : nullptr;
    auto* fx = Framework::FXManager::Instance();
    UIProductBuilding* view = FindUiPbView(row.typeID);
    // The flight starts at the parent of the view's node, not at the view itself. While the map is
    // closed there is no view, so `from` stays null and the check below returns.
    engine::Node* from = view ? view->node()->parent() : nullptr;
    if (!specialty || !fx || !fx->ResEfx || !from) return;
    engine::Node* to = nullptr;
    engine::Node* over = nullptr;
    // The e-commerce view decides the route, not the model: with a view the card ends at that
    // view's parent and `over` is the parent of the starting node.
    if (UIBaseBuilding* ecom = uieComBuilding.Get()) {
        to = ecom->node()->parent();
        over = from->parent();
    } else {
        // No e-commerce building in the village yet: the card goes up to the gold it will sell for,
        // over every window.
        to = Framework::FeatureHooks::Get().topBarTargets().goldImage;
        over = fx->ResEfx->node();
    }
    // Either branch can leave a null here, for example when the top bar has given no gold image.
    if (!to || !over) return;
    // A missing item row costs just the description, which is then passed empty; the card still
    // flies.
    const auto* itemRow = tables->GetItemByid(item);
    fx->DoFlySpecialty(from, over, to, itemRow ? itemRow->description : std::string{}, specialty->level,
                       GetSpecSpriteByBuildId(row.id));
}

}  // namespace Game
