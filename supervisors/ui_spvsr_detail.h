#pragma once
// Which supervisor the detail window shows and its per-level lists; assigning a supervisor to a
// product building or an enterprise (taking it off its old one first); the two wardrobe red dots
// (supervisors who can afford their swimsuit, supervisors with an owned skin never worn).
#include <memory>
#include <string>
#include <vector>

#include "framework/base_controller.h"
#include "framework/base_model.h"
#include "framework/event_center.h"
#include "supervisors/supervisor.h"

namespace Game {

class UISpvsrDetailModel : public Framework::BaseModel {
public:
    UISpvsrDetailModel() { Init(); }

    int spvsrID = 0;
    int lastID = 0;
    std::vector<int> Levels;
    std::vector<float> Additions;
    std::vector<float> Risks;

    void SetModelToControl() override {}
    void Init();
    void LoadConfig();
    void AddDotPath();
    void SetSpvsrID(int id);
    void OnModelIDChanged();
    void CheckAllBuySkinDot();
    bool CanAffordSwimSuit(const Supervisor& spvsr) const;
    void CheckAllSkinWearDot();
    void CheckAllSkinWearAndBuyDot();
    bool CheckSpvsrSkinWearState(const Supervisor& supervisor) const;
    bool CheckSpvsrTargetSkinWearState(const Supervisor& supervisor, int skinID) const;
    void ChangeRedDotValue(const std::string& path, int value);

    const std::string& BuySkinDotPath() const { return _buySkinFullPath; }
    const std::string& WearSkinDotPath() const { return _wearSkinFullPath; }
    // How often the lists were built (they are rebuilt only for another supervisor).
    int listBuilds = 0;

private:
    void OnSkinChanged(int) { CheckAllSkinWearDot(); }
    std::string _buySkinFullPath, _wearSkinFullPath;
    Framework::ListenerScope listeners_;
};

class UISpvsrDetailController : public Framework::Singleton<UISpvsrDetailController> {
public:
    std::unique_ptr<UISpvsrDetailModel> spvsrModel;

    void Init();
    void SetModelId(int id);
    std::vector<int> GetLevelsByID(int id) const;
    std::vector<float> GetAdditionsByID(int id) const;
    std::vector<float> GetRisksByID(int id) const;
    int GetDiamondCostByIDAndLevel(int id, int level) const;
    void SetSpvsrToProductBuilding(int buildingTypeID, int spvsrID);
    void SetSpvsrToEnterprise(int entId, int spvsrID);

private:
    friend class Framework::Singleton<UISpvsrDetailController>;
    UISpvsrDetailController() = default;
    ~UISpvsrDetailController() = default;
};

}  // namespace Game
