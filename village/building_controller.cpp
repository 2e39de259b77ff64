/*
 * Holds the village's building models and views, and works out what a building costs, how high it
 * can go and whether it may be founded or upgraded. Product buildings are keyed by type number and
 * read their level values from ProductBuildingLevel; the other kinds have a single model and view,
 * and one Building row per level. Init counts the highest levels from the tables, so it must run
 * before BuildIsMaxLevel or NewOrUpgradeBuild is asked. NewOrUpgradeBuild only decides and spends
 * nothing; the caller pays. Several lookups come in a logging and a quiet form, the quiet one for
 * when a missing building is normal.
 */
#include "village/building_controller.h"

#include <stdexcept>

#include "config/config_helper.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "village/committee_model.h"
#include "village/map/ui_committee.h"
#include "village/map/ui_product_building.h"
#include "village/product_building_model.h"
#include "village/village_hooks.h"
#include "village/village_text.h"

namespace Game {

using TolvaneConfig::BuildingDefine;
using TolvaneConfig::BuildingType;

namespace {

// Gives an empty table set while none is loaded, so loops run zero times and callers need no null
// check.
const TolvaneConfig::TableConfig& Tables() {
    static const TolvaneConfig::TableConfig empty;
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? *t : empty;
}

constexpr int kRuneFeiRouZhuanYiFu = 5;

}  // namespace

// Defined here, where ProductBuildingModel is a complete type, because the unique_ptrs in the
// model map need that to delete their models.
BuildingController::BuildingController() = default;
BuildingController::~BuildingController() = default;

void BuildingController::Init() { LoadBuildLvMax(); }

// Takes the highest levels from row counts. It resets everything it fills, so it can run again
// without doubling the counts.
void BuildingController::LoadBuildLvMax() {
    const auto& levels = Tables().ProductBuildingLevel;
    pbLvMax = 0;
    if (!levels.empty()) {
        // Counts the rows of the first type only and uses that for all product types: type numbers
        // 3, 3, 3, 4, 4 give 3. A type with fewer rows is caught later in NewOrUpgradeBuild.
        for (const auto& row : levels) pbLvMax += row.typeID == levels.front().typeID;
    }
    eComLvMax = committeeLvMax = merchantsLvMax = 0;
    _committeeBuildingDefines.clear();
    for (const auto& row : Tables().Building) {
        switch (row.type) {
            case BuildingType::ECom:
                ++eComLvMax;
                break;
            case BuildingType::Committee:
                ++committeeLvMax;
                // Points into the loaded table, so the list must be rebuilt if the tables are ever
                // replaced.
                _committeeBuildingDefines.push_back(&row);
                break;
            case BuildingType::Merchants:
                ++merchantsLvMax;
                break;
            default:
                break;
        }
    }
}

bool BuildingController::AddProductBuildingModel(std::unique_ptr<ProductBuildingModel> model) {
    if (!model) return false;
    // Read before the model is moved into the map.
    int typeId = model->buildTypeId();
    if (typeId == 0) return false;  // no row: every such building would share the key 0
    // The first model of a type wins. For a second one this returns false, and that model is
    // destroyed when the function ends.
    return _dicPbModels.try_emplace(typeId, std::move(model)).second;
}

// For callers that expect the building to exist, since a miss is logged as an error. The map keeps
// ownership of the model returned.
ProductBuildingModel* BuildingController::GetPbModelByTypeId(int typeId) const {
    auto it = _dicPbModels.find(typeId);
    if (it == _dicPbModels.end()) {
        Framework::MyLog::LogError(
            FormatText("BuildSystem 中不存在该生产建筑的Model，Id为{0}", {std::to_string(typeId)}));
        return nullptr;
    }
    return it->second.get();
}

ProductBuildingModel* BuildingController::GetPbModelByTypeIdQuiet(int typeId) const {
    auto it = _dicPbModels.find(typeId);
    return it == _dicPbModels.end() ? nullptr : it->second.get();
}

ProductBuildingModel* BuildingController::GetPbModelById(int buildId) const {
    // An unknown id becomes type 0, which AddProductBuildingModel never stores, so the result is
    // null with a logged error.
    return GetPbModelByTypeId(GetBuildTypeIdById(buildId));
}

void BuildingController::AddProductBuildingView(int typeId, UIProductBuilding* view) {
    auto it = _dicPbViews.find(typeId);
    // A view that is still alive is kept. An entry whose view has gone is replaced below, so the
    // map can be opened again.
    if (it != _dicPbViews.end() && it->second) return;
    _dicPbViews[typeId] = view;
}

UIProductBuilding* BuildingController::GetUiPbViewByTypeId(int typeId) const {
    auto it = _dicPbViews.find(typeId);
    // The handle may have outlived its view, so an entry in the map can still give null.
    UIProductBuilding* view = it == _dicPbViews.end() ? nullptr : it->second.Get();
    if (!view) Framework::MyLog::LogError("未找到生产建筑View，类型ID为" + std::to_string(typeId));
    return view;
}

// The same lookup without the error, for when a closed map or an unfounded building is expected.
UIProductBuilding* BuildingController::FindUiPbView(int typeId) const {
    auto it = _dicPbViews.find(typeId);
    return it == _dicPbViews.end() ? nullptr : it->second.Get();
}

std::string BuildingController::GetPbNameByTypeId(int typeId) const {
    auto* model = GetPbModelByTypeId(typeId);
    // Empty both when the type has no model and when the model has no current row.
    const auto* row = model ? model->GetCurBuildDefine() : nullptr;
    return row ? row->buildName : std::string();
}

const std::vector<BuildingDefine>& BuildingController::_buildingDefines() const { return Tables().Building; }
const std::vector<TolvaneConfig::ProductBuildingDefine>& BuildingController::_pbCfgList() const {
    return Tables().ProductBuilding;
}
const std::vector<TolvaneConfig::ProductBuildingLevelDefine>& BuildingController::_blCfgList() const {
    return Tables().ProductBuildingLevel;
}

const BuildingDefine* BuildingController::GetBuildingDefine(int id) const { return Tables().GetBuildingByid(id); }

int BuildingController::GetBuildTypeIdById(int id) const {
    const auto* row = GetBuildingDefine(id);
    // 0 stands for an unknown building; no model is stored under it.
    return row ? row->typeID : 0;
}

// Null for an unknown id and for a building not founded yet, with an error logged in both cases.
BuildingModel* BuildingController::GetBuildingModelById(int buildId) const {
    const auto* row = GetBuildingDefine(buildId);
    if (!row) {
        Framework::MyLog::LogError("没有该类型建筑！");
        return nullptr;
    }
    BuildingModel* model = nullptr;
    switch (row->type) {
        case BuildingType::Product:
            model = GetPbModelByTypeId(row->typeID);
            break;
        case BuildingType::ECom:
            model = eComBuildingModel.get();
            break;
        case BuildingType::Committee:
            model = committeeModel.get();
            break;
        case BuildingType::Merchants:
            model = merchantBuildingModel.get();
            break;
        default:
            Framework::MyLog::LogError("没有该类型建筑！");
            return nullptr;
    }
    if (!model) Framework::MyLog::LogError(FormatText("当前建筑Model为空{0}", {std::to_string(buildId)}));
    return model;
}

UIBaseBuilding* BuildingController::GetBuildingViewById(int buildId) const {
    const auto* row = GetBuildingDefine(buildId);
    if (!row) {
        Framework::MyLog::LogError(FormatText("没有该类型建筑！建筑ID为{0}", {std::to_string(buildId)}));
        return nullptr;
    }
    UIBaseBuilding* view = nullptr;
    switch (row->type) {
        case BuildingType::Product: {
            // Reads the map directly, because GetUiPbViewByTypeId would log a missing view that is
            // logged again below.
            auto it = _dicPbViews.find(row->typeID);
            view = it == _dicPbViews.end() ? nullptr : it->second.Get();
            break;
        }
        case BuildingType::ECom:
            view = uieComBuilding.Get();
            break;
        case BuildingType::Committee:
            view = uiCommittee.Get();
            break;
        case BuildingType::Merchants:
            view = uiMerchantBuilding.Get();
            break;
        default:
            Framework::MyLog::LogError(FormatText("没有该类型建筑！建筑ID为{0}", {std::to_string(buildId)}));
            return nullptr;
    }
    if (!view) Framework::MyLog::LogError(FormatText("当前建筑View为空{0}", {std::to_string(buildId)}));
    return view;
}

const TolvaneConfig::ProductBuildingDefine* BuildingController::GetPbDefineById(int id) const {
    return Tables().GetProductBuildingByid(id);
}

const TolvaneConfig::ProductBuildingLevelDefine* BuildingController::GetPbLevelDefineByTypeId(int buildTypeId,
                                                                                              int level) const {
    for (const auto& row : Tables().ProductBuildingLevel) {
        // Both the type and the level must match. A miss is logged, so asking for a level past the
        // last one leaves an error in the log.
        if (row.typeID == buildTypeId && row.currentLevel == level) return &row;
    }
    Framework::MyLog::LogError(
        FormatText("未找到类型ID为：{0}，等级为{1}的建筑配置", {std::to_string(buildTypeId), std::to_string(level)}));
    return nullptr;
}

const TolvaneConfig::ProductBuildingLevelDefine* BuildingController::GetPbLevelDefineById(int buildingId,
                                                                                          int level) const {
    return GetPbLevelDefineByTypeId(GetBuildTypeIdById(buildingId), level);
}

const TolvaneConfig::CommitteeDefine* BuildingController::GetCurCommitteeDefine() const {
    return committeeModel ? committeeModel->GetCurCommitteeDefine() : nullptr;
}

std::string BuildingController::GetCommitteeNameLvByLv(int level) const {
    for (const auto& row : Tables().Building) {
        // The committee has its own Building row for each level, so the level picks the row and
        // the row's id picks the name.
        if (row.type != BuildingType::Committee || row.buildLevel != level) continue;
        const auto* committee = Tables().GetCommitteeById(row.id);
        return committee ? committee->name_lv : std::string();
    }
    return {};
}

// A value of one building at one level: product buildings keep it in their level rows, the
// committee and the other buildings in their own Building row.
template <class T, class FromLevel, class FromRow>
T BuildingController::LevelValue(int buildId, int level, T missing, FromLevel fromLevel, FromRow fromRow) const {
    const auto* row = GetBuildingDefine(buildId);
    if (!row) {
        Framework::MyLog::LogError("没有该类型建筑！");
        return missing;
    }
    if (row->type == BuildingType::Product) {
        // For a product building the level chooses the row; without such a row the caller's
        // missing value comes back.
        const auto* lv = GetPbLevelDefineByTypeId(row->typeID, level);
        return lv ? T(fromLevel(*lv)) : missing;
    }
    // The level is not used here, because the building id already stands for one level of such a
    // building.
    return T(fromRow(*row));
}

// The level is the one to be reached: a founding asks for level 1, the same row NewOrUpgradeBuild
// reads when given level 0.
std::string BuildingController::GetBuildCost(int buildId, int level) const {
    return LevelValue<std::string>(
        buildId, level, {}, [](const auto& lv) { return lv.cost; }, [](const auto& row) { return row.goldConsume; });
}

std::string BuildingController::GetBuildLimitGdp(int buildId, int level) const {
    return LevelValue<std::string>(
        buildId, level, {}, [](const auto& lv) { return lv.GDPLimit; }, [](const auto& row) { return row.gdpLimit; });
}

int BuildingController::GetBuildUpgradeLimit(int buildId, int level) const {
    return LevelValue<int>(
        buildId, level, 0, [](const auto& lv) { return lv.unlocklimt; },
        [](const auto& row) { return row.transformationLimit; });
}

int BuildingController::GetBuildLeveMax(BuildingType type) const {
    switch (type) {
        case BuildingType::Product:
            return pbLvMax;
        case BuildingType::ECom:
            return eComLvMax;
        case BuildingType::Committee:
            return committeeLvMax;
        case BuildingType::Merchants:
            return merchantsLvMax;
    }
    // Reached only by a value outside the four kinds, as the switch has no default.
    throw std::out_of_range("buildingType");
}

bool BuildingController::BuildIsMaxLevel(int buildId, int level) const {
    const auto* row = GetBuildingDefine(buildId);
    // An unknown building counts as finished, so nothing goes on to upgrade it.
    if (!row) return true;
    // A product building with no next building is at its highest whatever level is passed.
    if (row->type == BuildingType::Product && row->nextBuildID <= 0) return true;
    return level >= GetBuildLeveMax(row->type);
}

// Only the first failing condition speaks, in the order: highest level, gate, GDP, gold.
bool BuildingController::NewOrUpgradeBuild(int buildId, int level, bool isMessagePush) {
    // Cleared first, so after a success or a silent refusal no earlier text is left behind.
    _lastRefusal.clear();
    if (buildId <= 0) return false;
    const auto* row = GetBuildingDefine(buildId);
    if (!row) {
        Framework::MyLog::LogError(FormatText("没有该类型建筑！建筑ID为{0}", {std::to_string(buildId)}));
        return false;
    }
    // Stores the text even when no message is shown, and returns false so that a branch can refuse
    // and leave in one statement.
    auto refuse = [&](std::string notice) {
        _lastRefusal = std::move(notice);
        // A refusal without a text shows no empty toast.
        if (isMessagePush && !_lastRefusal.empty()) Framework::Message::Push(_lastRefusal);
        return false;
    };
    if (BuildIsMaxLevel(buildId, level)) {
        return refuse(FormatText(Framework::Localization::Get("BuildingLvReachedHigh"), {row->buildName}));
    }
    // Without a committee the level is 0, so only buildings that require 0 or less pass the gate.
    const int committeeLevel = committeeModel ? committeeModel->level : 0;
    // The gate starts as the committee's level, and the Committee case swaps in another number.
    int gate = committeeLevel, required = 0;
    std::string cost, gdp, gateNotice;
    auto committeeGateNotice = [&](int need) {
        return FormatText(Framework::Localization::Get("CmtLvNotEnough"), {GetCommitteeNameLvByLv(need)});
    };
    switch (row->type) {
        case BuildingType::Product: {
            // The row of the next level: level 0 reads the row of level 1, which is the founding
            // itself.
            const auto* lv = GetPbLevelDefineByTypeId(row->typeID, level + 1);
            // A type with fewer level rows than the cap has nothing to reach: refused.
            if (!lv) return refuse(FormatText(Framework::Localization::Get("BuildingLvReachedHigh"), {row->buildName}));
            required = lv->unlocklimt;
            cost = lv->cost;
            gdp = lv->GDPLimit;
            gateNotice = committeeGateNotice(required);
            break;
        }
        case BuildingType::ECom:
            required = row->transformationLimit;
            cost = row->goldConsume;
            gdp = row->gdpLimit;
            gateNotice = committeeGateNotice(required);
            break;
        case BuildingType::Committee:
            // The committee cannot wait for its own level, so it is held back by the number of
            // product buildings unlocked.
            gate = GetCurUnlockPbNum();
            required = row->transformationLimit;
            cost = row->goldConsume;
            gdp = row->gdpLimit;
            gateNotice = Framework::Localization::Get("CmtLvReachedHighCreatePB");
            break;
        case BuildingType::Merchants:
            required = row->transformationLimit;
            cost = row->goldConsume;
            gdp = row->gdpLimit;
            gateNotice = Framework::Localization::Get("PbLvReachedHighIncreaseGold");
            break;
        default:
            throw std::out_of_range("buildingType");
    }
    // Reaching the requirement exactly is enough: 3 against 3 passes and 2 is refused.
    if (gate < required) return refuse(gateNotice);
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    // Refused without a text, so no message appears even when messages are asked for.
    if (!player) return refuse({});
    // The GDP is compared but not spent; having exactly the limit passes.
    if (player->GetGdp() < TokenNum(gdp)) return refuse(Framework::Localization::Get("PbLvReachedHighIncreaseGDP"));
    if (player->GetGold() < TokenNum(cost)) return refuse(Framework::Localization::Get("GoldShortage"));
    return true;
}

bool BuildingController::BuildUpgrade(int buildId) {
    // Charm progress counts every upgrade asked for, also a refused one.
    VillageHooks::Current().SetRuneData(kRuneFeiRouZhuanYiFu, 1);
    auto* model = GetBuildingModelById(buildId);
    // False when the id has no model, which GetBuildingModelById has already logged.
    return model && model->BuildingUpgrade();
}

TokenNum BuildingController::GetCurPBGold(int second) const {
    TokenNum total("0");
    // Adds up each building's output times the seconds: outputs of 10 and 25 over 60 seconds give
    // 600 + 1500 = 2100.
    for (const auto& [typeId, model] : _dicPbModels) total = total + model->CurrentGoldOutPut() * second;
    return total;
}

void BuildingController::InitPbModelGoldOut() {
    for (const auto& [typeId, model] : _dicPbModels) model->ChangeImpactFactor(false);
}

std::string BuildingController::GetPbModelCreateGoldDes(int buildingId) const {
    auto* model = GetPbModelById(buildingId);
    if (!model) return {};
    TokenNum current = model->CurrentGoldOutPut();
    TokenNum previous = model->GetUpperLevelGoldOut();
    // The text shows the old output and the growth, not the new total: from 120 to 150 it gets 120
    // and 30.
    TokenNum gain = current - previous;
    return FormatText(Framework::Localization::Get("CreateGoldDes"),
                      {previous.TokenCountText(), gain.TokenCountText()});
}

int BuildingController::GetPbCount() const {
    int n = 0;
    // Counts the map's slots, founded or not, so this is how many product buildings there can be,
    // not how many stand.
    for (const auto& slot : Tables().BuildingInitInfo) {
        const auto* row = GetBuildingDefine(slot.ID);
        // Adds 1 or 0; a slot whose id has no Building row adds nothing.
        n += row && row->type == BuildingType::Product;
    }
    return n;
}

namespace {

const BuildingModel* LastModelOfType(const BuildingController& c, int buildTypeId) {
    const BuildingDefine* last = nullptr;
    for (const auto& row : c._buildingDefines()) {
        // Keeps the last match; the row is needed only to learn which kind of building the type
        // belongs to.
        if (row.typeID == buildTypeId) last = &row;
    }
    if (!last) return nullptr;
    switch (last->type) {
        case BuildingType::Product: {
            // Searched directly, because an unfounded building is a normal answer here and should
            // not be logged.
            auto it = c.DicPbModels().find(buildTypeId);
            return it == c.DicPbModels().end() ? nullptr : it->second.get();
        }
        case BuildingType::ECom:
            return c.eComBuildingModel.get();
        case BuildingType::Committee:
            return c.committeeModel.get();
        case BuildingType::Merchants:
            return c.merchantBuildingModel.get();
    }
    return nullptr;
}

}  // namespace

bool BuildingController::IsPlotTarget(int buildTypeId, int level) const {
    const auto* model = LastModelOfType(*this, buildTypeId);
    // A level of 0 or less asks only that the building exists. Asking for level 3 while the model
    // is at 2 gives false.
    return model && (level <= 0 || model->level >= level);
}

bool BuildingController::IsBuildComplete(int buildTypeId) const {
    // Complete here means founded at all; the level plays no part.
    return LastModelOfType(*this, buildTypeId) != nullptr;
}

}  // namespace Game
