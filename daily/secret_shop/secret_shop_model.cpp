/*
 * Decides whether the shop is open and lights its red dot. The constructor copies the config rows,
 * splits them into conditions, goods and an item-to-row map, then listens for changes to the
 * conditions still unmet. Each change event rechecks its own condition; the shop itself opens when
 * IsSecretShopUnlocked is asked and finds all three met, and the result is kept in the controller
 * and written to Prefs.
 */
#include "daily/secret_shop/secret_shop_model.h"

#include "config/config_helper.h"
#include "daily/secret_shop/secret_shop_controller.h"
#include "engine/core/prefs.h"
#include "player/menu_controller.h"
#include "player/reddot/red_dot_controller.h"
#include "player/token_num.h"
#include "player/ui_services.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/village_hooks.h"

namespace Game {
namespace {

using Framework::CallBack;
using Framework::EventMsgType;

}  // namespace

// The order matters: LoadConfig fills _fullPath for the dot and the rows for InitData, and
// AddListener tests conditions that InitData has just filled.
UISecretShopModel::UISecretShopModel() {
    LoadConfig();
    if (RedDotController::HasInstance() && !_fullPath.empty()) RedDotController::Instance().AddPaths({_fullPath});
    InitData();
    AddListener();
}

void UISecretShopModel::LoadConfig() {
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig()) {
        _unlockCfgs = t->SecretShopUnlock;
        _shopItemCfgs = t->SecretShopItem;
    }
    if (MenuController::HasInstance())
        if (const auto* row = MenuController::Instance().GetDotCfgByModuleType(TolvaneConfig::ModuleType::SecretShop))
            _fullPath = row->path;
}

void UISecretShopModel::InitData() {
    for (const auto& row : _unlockCfgs) {
        UnlockConditions.push_back(row.unlockValues);
        UnlockDescriptions.push_back(row.unlockDes);
    }
    for (const auto& row : _shopItemCfgs) {
        shopItems.push_back(row.rewardItem);
        // try_emplace keeps the first row: if rows 2 and 5 both sell item 40, the map holds 40 to
        // 2.
        secretItemIDs.try_emplace(row.rewardItem.ItemID, row.ID);
    }
}

void UISecretShopModel::AddListener() {
    // A condition already met here gets no listener and so lights no dot.
    if (!IsCondition1Unlocked())
        listeners_.Add(EventMsgType::CommitteeUpgrade, CallBack<>(this, &UISecretShopModel::CheckCommitte));
    if (!IsCondition2Unlocked())
        listeners_.Add(EventMsgType::ChapterChanged, CallBack<>(this, &UISecretShopModel::CheckChapter));
    if (!IsCondition3Unlocked())
        listeners_.Add(EventMsgType::GDPChange, CallBack<>(this, &UISecretShopModel::CheckGdp));
}

bool UISecretShopModel::IsCondition1Unlocked() const {
    if (UnlockConditions.size() < 3) return false;  // without its three rows the shop stays shut
    if (!BuildingController::HasInstance() || !BuildingController::Instance().committeeModel) return false;
    return BuildingController::Instance().committeeModel->buildid >= Condition(0);
}

bool UISecretShopModel::IsCondition2Unlocked() const {
    // Strictly past the point, unlike the other two: with a condition of 30, point 30 fails and 31
    // passes.
    return UnlockConditions.size() >= 3 && Condition(1) < VillageHooks::Current().GetCurPVEPointID();
}

bool UISecretShopModel::IsCondition3Unlocked() const {
    // The size check matters because Condition gives 0 for an absent row, a threshold that is
    // easily met.
    return UnlockConditions.size() >= 3 && Wallet::Gdp() >= TokenNum(Condition(2));
}

bool UISecretShopModel::IsCondition(int index) const {
    switch (index) {
        case 0:
            return IsCondition1Unlocked();
        case 1:
            return IsCondition2Unlocked();
        case 2:
            return IsCondition3Unlocked();
        default:
            return false;
    }
}

bool UISecretShopModel::IsSecretShopUnlocked() const {
    auto& shop = SecretShopController::Instance();
    // Once the flag is set the conditions are not read again, so a later fall in GDP does not shut
    // the shop.
    if (!shop.SecretShopUnlock && !(IsCondition1Unlocked() && IsCondition2Unlocked() && IsCondition3Unlocked()))
        return false;
    shop.SecretShopUnlock = true;
    // Asking writes too: the first success is saved to Prefs, and later calls skip the write.
    if (engine::Prefs::GetInt(kUnlockedPref, 0) == 0) {
        engine::Prefs::SetInt(kUnlockedPref, 1);
        engine::Prefs::Save();
    }
    return true;
}

void UISecretShopModel::LightDot() {
    if (RedDotController::HasInstance() && !_fullPath.empty()) RedDotController::Instance().ChangeValue(_fullPath, 1);
}

void UISecretShopModel::CheckCommitte() {
    if (!IsCondition1Unlocked()) return;
    LightDot();
    // Removed after the first success so later upgrades don't light the dot again; the object and
    // method must match those given in AddListener.
    listeners_.Remove(EventMsgType::CommitteeUpgrade, CallBack<>(this, &UISecretShopModel::CheckCommitte));
}

void UISecretShopModel::CheckChapter() {
    if (!IsCondition2Unlocked()) return;
    LightDot();
    listeners_.Remove(EventMsgType::ChapterChanged, CallBack<>(this, &UISecretShopModel::CheckChapter));
}

void UISecretShopModel::CheckGdp() {
    if (!IsCondition3Unlocked()) return;
    LightDot();
    listeners_.Remove(EventMsgType::GDPChange, CallBack<>(this, &UISecretShopModel::CheckGdp));
}

std::string UISecretShopModel::GetLockSceneWords() const {
    return _unlockCfgs.empty() ? std::string() : _unlockCfgs.front().lockSceneWords;
}

std::string UISecretShopModel::GetUnlockSceneWords() const {
    return _unlockCfgs.empty() ? std::string() : _unlockCfgs.front().unlockSceneWords;
}

const TolvaneConfig::SecretShopItemDefine* UISecretShopModel::GetItemInfoByID(int id) const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetSecretShopItemByID(id) : nullptr;
}

}  // namespace Game
