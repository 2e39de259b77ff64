#pragma once
// The registry of the village's buildings and the keeper of their rules: which model and which
// map view belongs to a building id or a building type id, what a level costs and requires,
// whether a building may be founded or raised now (and which notice explains a refusal), the
// level caps, and what all product buildings earn together.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records_village.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "framework/base_controller.h"
#include "player/token_num.h"

namespace Game {

class BuildingModel;
class ProductBuildingModel;
class CommitteeModel;
class UIBaseBuilding;
class UIProductBuilding;
class UICommittee;
class UIBuildingDetails;

class BuildingController : public Framework::BaseController<BuildingController> {
public:
    int pbLvMax = 0, eComLvMax = 0, committeeLvMax = 0, merchantsLvMax = 0;
    // From a product transformation until its reward window is answered.
    static inline bool TransferState = false;
    // From a product transformation until the flying saucer has swapped the picture; product
    // upgrades are refused meanwhile.
    bool isHaveUpgrade = false;

    std::vector<const TolvaneConfig::BuildingDefine*> _committeeBuildingDefines;
    std::unique_ptr<CommitteeModel> committeeModel;
    // The e-commerce and merchants buildings are later features: their models stay absent.
    std::unique_ptr<BuildingModel> eComBuildingModel, merchantBuildingModel;
    engine::Handle<UICommittee> uiCommittee;
    engine::Handle<UIBaseBuilding> uieComBuilding, uiMerchantBuilding;
    engine::Handle<UIBuildingDetails> uiBuildingDetails;

    // Start-up (after the village model has created the buildings): the level caps.
    void Init();
    void LoadConfig() { LoadBuildLvMax(); }
    void LoadBuildLvMax();

    // Product buildings by building type id. The first model or view added for a type stays;
    // false when the model is not taken (its type is taken, or it has no table row).
    bool AddProductBuildingModel(std::unique_ptr<ProductBuildingModel> model);
    ProductBuildingModel* GetPbModelByTypeId(int typeId) const;
    ProductBuildingModel* GetPbModelById(int buildId) const;
    // The same without the error line, for questions whose answer may be "not founded".
    ProductBuildingModel* GetPbModelByTypeIdQuiet(int typeId) const;
    void AddProductBuildingView(int typeId, UIProductBuilding* view);
    UIProductBuilding* GetUiPbViewByTypeId(int typeId) const;
    // The same without the error line: models of a village whose map is not open have no views.
    UIProductBuilding* FindUiPbView(int typeId) const;
    const std::map<int, std::unique_ptr<ProductBuildingModel>>& DicPbModels() const { return _dicPbModels; }
    int GetCurUnlockPbNum() const { return static_cast<int>(_dicPbModels.size()); }
    std::string GetPbNameByTypeId(int typeId) const;

    // Table rows.
    const std::vector<TolvaneConfig::BuildingDefine>& _buildingDefines() const;
    const std::vector<TolvaneConfig::ProductBuildingDefine>& _pbCfgList() const;
    const std::vector<TolvaneConfig::ProductBuildingLevelDefine>& _blCfgList() const;
    const TolvaneConfig::BuildingDefine* GetBuildingDefine(int id) const;
    int GetBuildTypeIdById(int id) const;
    BuildingModel* GetBuildingModelById(int buildId) const;
    UIBaseBuilding* GetBuildingViewById(int buildId) const;
    const TolvaneConfig::ProductBuildingDefine* GetPbDefineById(int id) const;
    const TolvaneConfig::ProductBuildingLevelDefine* GetPbLevelDefineByTypeId(int buildTypeId, int level) const;
    const TolvaneConfig::ProductBuildingLevelDefine* GetPbLevelDefineById(int buildingId, int level) const;
    const TolvaneConfig::CommitteeDefine* GetCurCommitteeDefine() const;
    // "" when no committee rank has that level.
    std::string GetCommitteeNameLvByLv(int level) const;

    // What reaching `level` of `buildId` costs and requires.
    std::string GetBuildCost(int buildId, int level) const;
    std::string GetBuildLimitGdp(int buildId, int level) const;
    int GetBuildUpgradeLimit(int buildId, int level) const;

    // The one founding and upgrade rule (see the .cpp for the order of the checks).
    bool NewOrUpgradeBuild(int buildId, int level, bool isMessagePush);
    bool BuildIsMaxLevel(int buildId, int level) const;
    int GetBuildLeveMax(TolvaneConfig::BuildingType type) const;
    // The upgrade entry of every building kind.
    bool BuildUpgrade(int buildId);
    // The notice of the last refusal ("" when it had none).
    const std::string& LastRefusal() const { return _lastRefusal; }

    // The gold of all product buildings in `second` seconds (storage limits play no part).
    TokenNum GetCurPBGold(int second) const;
    void InitPbModelGoldOut();
    std::string GetPbModelCreateGoldDes(int buildingId) const;

    // Pictures and effects (building_pictures.cpp). The figure and scene templates are made under
    // `parent`, their requests handed to `request`.
    // The building's figure, or its stand-in while none is drawn; null (logged) for an unknown id.
    engine::Node* GetBuildingSpine(int buildingId, engine::Node* parent, engine::AssetRequestPtr* request);
    // The current committee rank's head picture.
    const engine::Sprite* GetCommitteeImage();
    // The loudspeaker of the committee's rank; null (logged) when it cannot be made.
    engine::Node* GetTyphonPrefab(engine::Node* parent, engine::AssetRequestPtr* request);
    // The current rank's scene layer; null while the rank has none drawn.
    engine::Node* GetBackGroundSpine(engine::Node* parent, engine::AssetRequestPtr* request);
    // The current rank's background picture, kept in bgCacheSprite; null while none is drawn.
    const engine::Sprite* GetBackGroundSprite();
    std::optional<engine::Sprite> bgCacheSprite;
    // The specialty item a product stage yields (0: none) and that item's picture.
    int GetSpecialtyIdByBuildingId(int buildingId) const;
    const engine::Sprite* GetSpecSpriteByBuildId(int buildingId) const;
    // After a product transformation has been answered: the stage's specialty card flies from the
    // building to the e-commerce building, or while the village has none, to the top bar's gold.
    void DoFlySpecialty(const TolvaneConfig::BuildingDefine& row);

    // Queries of other features.
    int GetPbCount() const;
    bool IsPlotTarget(int buildTypeId, int level) const;
    bool IsBuildComplete(int buildTypeId) const;

private:
    template <class T, class FromLevel, class FromRow>
    T LevelValue(int buildId, int level, T missing, FromLevel fromLevel, FromRow fromRow) const;
    friend class Framework::Singleton<BuildingController>;
    BuildingController();
    ~BuildingController();

    std::map<int, std::unique_ptr<ProductBuildingModel>> _dicPbModels;
    std::map<int, engine::Handle<UIProductBuilding>> _dicPbViews;
    std::string _lastRefusal;
};

}  // namespace Game
