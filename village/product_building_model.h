#pragma once
// A gold-producing building. It stores the gold it makes, second by second, for a limited storage
// time; a collect pays the store out and restarts the time. Each upgrade costs gold, adds GDP,
// raises the level and earns a star of the current stage; the upgrade that completes the stars
// transforms the building into the next stage of its chain. Levels count on across stages.
#include <memory>
#include <optional>
#include <string>

#include "engine/json/json_members.h"
#include "framework/event_center.h"
#include "framework/timer.h"
#include "player/token_num.h"
#include "village/building_model.h"

namespace Game {

// The saved members of a product building, under their own names, in this order.
struct ProductBuildingSave {
    int buildingBuildid = 0;
    int buildinglevel = 1;
    int curUpgradeProgress = 1;
    int supervisorId = -1;
    int goldStorageTime = 0;
    TokenNum goldStorage;

    JSON_MEMBERS(ProductBuildingSave, buildingBuildid, buildinglevel, curUpgradeProgress, supervisorId, goldStorageTime,
                 goldStorage)
};

class ProductBuildingModel : public BuildingModel {
public:
    int buildingBuildid = 0;
    int buildinglevel = 0;
    int curUpgradeProgress = 0;
    int supervisorId = -1;
    int goldStorageTime = 0;
    TokenNum goldStorage;

    std::string goldBaseOut;
    TokenNum goldBaseOutToken;
    float goldOutImpactFactor = 1;
    std::shared_ptr<Framework::Timer> createGoldTimer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it
    const TolvaneConfig::ProductBuildingDefine* CacheProductConfig = nullptr;
    const TolvaneConfig::ProductBuildingLevelDefine* cachePbLevelDefine = nullptr;

    // The one constructor, for founding and for restoring the saved members.
    ProductBuildingModel(int buildingBuildid, int buildinglevel, int curUpgradeProgress, TokenNum goldStorage,
                         int supervisorId, int goldStorageTime);
    explicit ProductBuildingModel(const ProductBuildingSave& saved);
    ~ProductBuildingModel() override;
    ProductBuildingSave ToSave() const;

    void SetModelToControl() override {}
    bool BuildingUpgrade() override;
    bool GoldIsViewUpgradeBtn(bool isMessagePush) override;
    bool GDPIsViewUpgradeBtn(bool isMessagePush) override;

    // Pays the store out; the amount as display text, nothing when the store is empty.
    std::optional<std::string> ReceivingGold();
    TokenNum CurrentGoldOutPut() const { return goldBaseOutToken * goldOutImpactFactor; }
    TokenNum GetUpperLevelGoldOut() const;
    const TolvaneConfig::ProductBuildingLevelDefine* GetUpgradeBuildingLevelDefine() const;
    bool GetPbLevelMax() const;
    float GetCurStarPrgress() const;
    float NeedStars() const;  // the percent one star is worth
    bool WhetherToSwitchPictures() const;
    float GetProgressSpeed() const;
    int needStars() const { return CacheProductConfig ? CacheProductConfig->needStars : 1; }

    void SetSupervisor(int newSupervisorId);
    void RemoveSupervisor();
    void ChangeImpactFactor(bool isRefreshUi);
    void RefreshGoldUi();
    void SetProgressUpdateSpeed();
    void RefreshProductBuildingTransferBtnImage();
    void BuildingTransformation();
    void ResetData();
    void VerificationProgress();
    int GetPreviousNeedStars() const;

    void StartCreateGold();
    void CreateGold();
    void StopCreateGold();

    void SpvrUpgrade(int spvrId);
    void SupervisorSkinChanged(int superID);
    void AllIncomeChange();

private:
    void ReadBaseOut();
    // The bus listeners, for the life of the model.
    Framework::ListenerScope listeners_;
};

}  // namespace Game
