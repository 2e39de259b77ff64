#pragma once
// The secret shop's rules: it opens once the committee's building, the PVE map's progress and the
// GDP reach the three SecretShopUnlock rows together, and stays open for the rest of the run; it
// sells the SecretShopItem rows' supervisor pieces for diamonds. Each condition newly met lights
// the shop's red dot once.
#include <map>
#include <string>
#include <vector>

#include "config/records_daily.h"
#include "framework/base_model.h"
#include "framework/event_center.h"

namespace Game {

class UISecretShopModel : public Framework::BaseModel {
public:
    static constexpr const char* kUnlockedPref = "SecretUnlock";

    std::vector<int> UnlockConditions;  // committee building id, PVE point, GDP
    std::vector<std::string> UnlockDescriptions;
    std::vector<TolvaneConfig::RewardItem> shopItems;
    std::map<int, int> secretItemIDs;  // goods item id to the first row that sells it

    UISecretShopModel();
    void SetModelToControl() override {}

    bool IsCondition1Unlocked() const;
    bool IsCondition2Unlocked() const;
    bool IsCondition3Unlocked() const;
    bool IsCondition(int index) const;
    // Open now: all three hold, or they held once this run.
    bool IsSecretShopUnlocked() const;

    std::string GetLockSceneWords() const;
    std::string GetUnlockSceneWords() const;
    const TolvaneConfig::SecretShopItemDefine* GetItemInfoByID(int id) const;
    const std::string& GetFullPath() const { return _fullPath; }

private:
    void LoadConfig();
    void InitData();
    void AddListener();
    void CheckCommitte();
    void CheckChapter();
    void CheckGdp();
    void LightDot();
    int Condition(std::size_t i) const { return i < UnlockConditions.size() ? UnlockConditions[i] : 0; }

    std::vector<TolvaneConfig::SecretShopUnlockDefine> _unlockCfgs;
    std::vector<TolvaneConfig::SecretShopItemDefine> _shopItemCfgs;
    std::string _fullPath;
    Framework::ListenerScope listeners_;
};

}  // namespace Game
