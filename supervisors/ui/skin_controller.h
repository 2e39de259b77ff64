#pragma once
// The wardrobe's controller and model: the supervisor being dressed (named by the detail window
// before it opens the wardrobe), the SupervisorSkin rows with their lookups, and the red dots of
// the wardrobe's cards.
#include <memory>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "config/records_supervisors.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/base_model.h"
#include "supervisors/supervisor.h"

namespace Game {

class UISkinView;
class SkinItem;

class UISkinModel : public Framework::BaseModel {
public:
    UISkinModel() { LoadConfig(); }
    void SetModelToControl() override {}
    void Init() { LoadConfig(); }
    void LoadConfig();

    std::vector<const TolvaneConfig::SupervisorSkinDefine*> GetSkinCfgBySpvsrID(int id) const;
    std::vector<int> GetSkinsIDBySpvsrID(int id) const;
    std::string GetSkinNameBySkinID(int skinID) const;
    // The price of a skin; none for a skin without a row.
    std::optional<TolvaneConfig::RewardItem> GetCostItemBySkinID(int skinID) const;

    const std::vector<TolvaneConfig::SupervisorSkinDefine>* skinCfgs = nullptr;
};

class SkinController : public Framework::BaseController<SkinController> {
public:
    std::unique_ptr<UISkinModel> SkinModel;
    engine::Handle<UISkinView> SkinView;
    // The supervisor being dressed (its id: the record itself stays the roster's).
    int SupervisorID = 0;

    void Init();
    // The record of the supervisor being dressed; none when no supervisor was named.
    Supervisor* GetSupervisor() const;
    const TolvaneConfig::SupervisorSkinDefine* GetSupervisorSkinDefine(int skinID) const;
    // A card's red dot: the supervisor can afford its swimsuit, or owns this skin and never wore it.
    static void CheckTargetBuySkinState(SkinItem& item, const Supervisor& supervisor);
    static void CheckSpvsrTargetSkinWearState(SkinItem& item, const Supervisor& supervisor, int skinID);

private:
    friend class Framework::Singleton<SkinController>;
    SkinController() = default;
};

}  // namespace Game
