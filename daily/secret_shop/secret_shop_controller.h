#pragma once
// The secret shop's controller: the model for the run, the window once it exists, whether the
// shop has opened in this run, and the goods row the player has selected.
#include <memory>
#include <string>

#include "daily/secret_shop/secret_shop_model.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"

namespace Game {

class UISecretShopView;

class SecretShopController : public Framework::BaseController<SecretShopController> {
public:
    engine::Handle<UISecretShopView> secretView;
    std::unique_ptr<UISecretShopModel> secretModel;
    bool SecretShopUnlock = false;  // opened once in this run; never saved
    int curSelectedItemID = -1;

    void Init();
    const TolvaneConfig::SecretShopItemDefine* GetItemInfoByID(int id) const;
    // True with a selection; otherwise the "NoSelectedItem" toast.
    bool OnBuyBtnClicked() const;
    void RefreshDisplay(int id);
    std::string GetRedDotFullPath() const { return secretModel ? secretModel->GetFullPath() : std::string(); }
    std::string GetLockSceneWords() const { return secretModel ? secretModel->GetLockSceneWords() : std::string(); }
    std::string GetUnlockSceneWords() const { return secretModel ? secretModel->GetUnlockSceneWords() : std::string(); }
    void SetCurrentSelectedItemID(int id) { curSelectedItemID = id; }
};

}  // namespace Game
