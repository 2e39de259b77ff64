#pragma once
// The secret shop window: locked, the three conditions with a tick for each one met; open, the
// goods six to a page on a horizontally paged list with one numbered dot per page and two arrows,
// the selected goods' panel (its supervisor's level and pieces) and the buy button that opens
// the purchase panel. Pieces of a hidden supervisor are offered only once it is unlocked.
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/my_toggle.h"
#include "framework/ui/paged_list.h"
#include "framework/ui/ui_base.h"
#include "player/rewards/ui_item.h"

namespace Game {

// One goods cell: a toggle of the window's group; on, it selects its row and shows its panel.
class UISecretItem : public UIItem {
public:
    static constexpr const char* kTypeName = "UISecretItem";
    // A copy finds its own parts when it wakes; nothing of the original's is carried over.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UISecretItem>(); }
    Framework::MyToggle* selfToggle = nullptr;
    engine::Node* selectedEfx = nullptr;
    engine::Image* RankImage = nullptr;
    int secretShopItemID = -1;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    using UIItem::ItemSetReward;
    void ItemSetReward(const TolvaneConfig::RewardItem& data, int secretItemID);
    void OnItemSelected(bool isOn);

private:
    bool wired_ = false;
    bool hasData_ = false;
};

// The locked scene: the conditions' labels, a tick for each one met, the merchant's greeting.
class SecretShopLockSceneView : public engine::Component {
public:
    static constexpr const char* kTypeName = "SecretShopLockSceneView";
    std::vector<engine::Node*> unlockState;
    std::vector<engine::Text*> unlockDes;
    engine::Text* words = nullptr;

    void Awake() override;
    void OnEnable() override { SetRequirement(); }
    void SetRequirement();
};

class SecretShopUnlockSceneView : public engine::Component {
public:
    static constexpr const char* kTypeName = "SecretShopUnlockSceneView";
    engine::Text* words = nullptr;
    void Awake() override;
};

class UISecretShopView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UISecretShopView";
    static constexpr int kPageSize = 6;
    static constexpr const char* kUnlockedBG = "Assets/GameAssets/Sprite/Sprite_1/img_goverment_secret_bg.jpg";
    static constexpr const char* kLockedBG = "Assets/GameAssets/Sprite/Sprite_1/img_goverment_secret_bg_ulock.jpg";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* closeBtn = nullptr;
    Framework::MyButton* buyBtn = nullptr;
    engine::Node* unlcokScene = nullptr;
    engine::Node* lockScene = nullptr;
    engine::Image* UnlockSceneBGImage = nullptr;
    engine::Image* LockSceneBGImage = nullptr;
    engine::Node* loopListNode = nullptr;  // the list's viewport; its child "Content" holds the page
    engine::Node *rightArrow = nullptr, *leftArrow = nullptr;
    engine::Node* itemDot = nullptr;
    engine::Node* dotRootObj = nullptr;
    engine::ToggleGroup* toggleGroup = nullptr;
    engine::Text* txtDiamond = nullptr;
    engine::Node* InfoPanel = nullptr;
    engine::Text *desName = nullptr, *desContent = nullptr, *cost = nullptr, *LV = nullptr, *ProgressText = nullptr;
    engine::Image *PriceIcon = nullptr, *PriceSlider = nullptr;

    std::vector<TolvaneConfig::RewardItem> _shopItems;
    int _totalPageCount = 0;

    void Awake() override;
    void Start() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosed() override;

    void ShowScene(bool unlock);
    void RefreshDisplay(int id);
    void SetInfoPanel(int itemId);
    void TitleRefresh();
    void RefreshShopItemLst();
    void RefreshShopPages();
    int CurrentPage() const { return pages_.CurrentPage(); }
    void OnDotClicked(int index) { pages_.OnDotClicked(index); }
    std::vector<UISecretItem*> Cells() const;

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void OnGetItemByIndex(engine::Node* page, int pageIndex);
    void OnPageChanged();
    void OnBuyBtnClicked();

    Framework::PagedList pages_;
    bool listStarted_ = false;
    Framework::ListenerScope listeners_;
};

void RegisterSecretShopComponents();

}  // namespace Game
