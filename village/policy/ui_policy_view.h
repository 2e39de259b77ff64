#pragma once
// The policy window: the policies as selectable cells, the selected one's description and
// diamond cost, the current income bonus, the buy button with its confirmation panel, the banner
// of a bought income-ratio policy, the flying text of a paid income policy, and the way to the
// secret shop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/records_village.h"
#include "engine/ui/graphic.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/my_toggle.h"
#include "framework/ui/ui_animator.h"
#include "framework/ui/ui_base.h"
#include "player/rewards/ui_item.h"

namespace Game {

// One policy's cell: its first reward's icon and number, a toggle and the selection glow.
class UIPolicyItem : public engine::Cloneable<UIPolicyItem, UIItem> {
public:
    static constexpr const char* kTypeName = "UIPolicyItem";
    Framework::MyToggle* selfToggle = nullptr;
    engine::Node* selectedEfx = nullptr;
    const TolvaneConfig::PolicyDefine* RewardConfig = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    using UIItem::ItemSetReward;
    void ItemSetReward(const TolvaneConfig::PolicyDefine& row);
    void OnPolicySelected(bool isOn);

private:
    bool wired_ = false;
};

// The confirmation panel: its two buttons run the callbacks set on it.
class UIConfirm : public Framework::UIAnimator {
public:
    static constexpr const char* kTypeName = "UIConfirm";
    std::function<void()> CancelAction;
    std::function<void()> ConfirmAction;
    Framework::MyButton* cancelBtn = nullptr;
    Framework::MyButton* confirmBtn = nullptr;
    engine::Text* content = nullptr;

    void Awake() override;
};

class UIPolicyView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIPolicyView";
    static constexpr const char* kSecretShopDot = "Policy/SecretShop";  // the secret shop's badge
    static constexpr float kBannerSeconds = 1.5f;                       // the banner's and the flying text's clip
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* backBtn = nullptr;
    Framework::MyButton* buyBtn = nullptr;
    Framework::MyButton* secretBtn = nullptr;
    engine::Text* incomeTxt = nullptr;
    engine::Text* desTitle = nullptr;
    engine::Text* desContent = nullptr;
    engine::Text* cost = nullptr;
    engine::Text* bannerText = nullptr;
    engine::Text* popTxt = nullptr;
    engine::Node* policyItems = nullptr;
    engine::Node* banner = nullptr;
    engine::Node* secretDotUI = nullptr;
    UIConfirm* uiConfirm = nullptr;

    const TolvaneConfig::PolicyDefine* _policy = nullptr;
    float incomeRatio = 0;
    std::string _path;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;

    std::vector<UIPolicyItem*> Items() const;
    void ShowPolicies(const std::vector<TolvaneConfig::PolicyDefine>& rows);
    void RefreshDisplay(const TolvaneConfig::PolicyDefine& row);
    // Only one cell is selected at a time.
    void Selected(UIPolicyItem* item);
    void LoadCurrentIncome();
    void Buy();
    void OnCancel();
    void OnConfirm();
    void OnBoughtDone(const std::string& text);
    void FlyIncome(const std::string& text);
    void OpenSecretShop();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    bool policiesShown_ = false;
    std::shared_ptr<Framework::Timer> bannerTimer_;
    std::shared_ptr<Framework::Timer> popTimer_;
};

void RegisterPolicyComponents();

}  // namespace Game
