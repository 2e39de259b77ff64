#pragma once
// The island window: locked, with the panel of its three conditions revealed in order; or open,
// with the level, the experience bar, the income bonus, the gold bars and swimsuit pieces held and
// the island's buildings, each built and upgraded with gold bars. Each opening of an open island
// plays the first-visit dialogue once, then claims the day's gold bars; a button claims the day's
// swimsuit pieces. An information panel compares this island level with the next.
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/rewards/show_rewards_forms.h"

namespace Game {

class UIIslandDevelopmentView;
class UIIslandDevelopmentModel;

// One island building: built with gold bars, then upgraded level by level.
class IslandBuildingView : public engine::Component {
public:
    static constexpr const char* kTypeName = "IslandBuildingView";
    int ID = 0;
    int lv = 0;
    int upgradeCost = -1;  // gold bars for the next level; -1 when there is none
    engine::Text* LV = nullptr;
    engine::Text* costText = nullptr;
    engine::Image* BuildingImage = nullptr;
    Framework::MyButton* upgradeBtn = nullptr;
    Framework::MyButton* unlockBtn = nullptr;
    Framework::MyButton* buildingBtn = nullptr;
    UIIslandDevelopmentView* view = nullptr;
    const TolvaneConfig::IslandBuildingLevelDefine* curDefine = nullptr;
    const TolvaneConfig::IslandBuildingLevelDefine* nextDefine = nullptr;

    void Awake() override;
    void UIInit();
    void UIUpdate();
    void UpdateUpgradeBtn();
    void OnBuildingBtnClick();
    void OnUnlockBtnClick();
    void OnUpgradeClick();
    void CloseSmook();
    void UpgradeEvent();
    void ShowUpgrade();

private:
    Framework::ListenerScope listeners_;
};

// The three unlock conditions: the committee's rank, then the GDP, then the PVE point.
class LockTipsWindow : public engine::Component {
public:
    static constexpr const char* kTypeName = "LockTipsWindow";
    static constexpr const char* kHidden = "?????";
    engine::Text *buildName = nullptr, *chapterName = nullptr, *GDPText = nullptr;
    engine::Node *buildMask = nullptr, *chapterMask = nullptr, *GDPMask = nullptr;

    void Awake() override;
    void Init(const UIIslandDevelopmentModel& model);
};

// This island level beside the next: bonus and daily swimsuit pieces.
class UIIslandInfoPanel : public engine::Component {
public:
    static constexpr const char* kTypeName = "UIIslandInfoPanel";
    static constexpr const char* kIslandName = "日瀛岛";
    engine::Text *_name = nullptr, *level = nullptr, *fragment = nullptr, *cumulativeConsumption = nullptr,
                 *curlevel = nullptr, *nextLevel = nullptr, *curProfit = nullptr, *nextProfit = nullptr,
                 *curfragment = nullptr, *nextFragment = nullptr;
    Framework::MyButton* CloseBtn = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Fill();
};

// The two daily reward pop-ups: the island's title, its sound and the win effect.
class IslandGoldShowReward : public TwoButtonShowRewards {
public:
    using TwoButtonShowRewards::TwoButtonShowRewards;
    void Show() override;
};
class IslandPiecesOfSwimsuitShowReward : public TwoButtonShowRewards {
public:
    using TwoButtonShowRewards::TwoButtonShowRewards;
    void Show() override;
};

class UIIslandDevelopmentView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIIslandDevelopmentView";
    static constexpr const char* kOpenBG = "Assets/GameAssets/Sprite/BackGround/Island/img_Island_bg.png";
    static constexpr const char* kLockedBG = "Assets/GameAssets/Sprite/BackGround/Island/img_island_lock_bg.png";
    static constexpr float kEffectSeconds = 0.6f;
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* CloseBtn = nullptr;
    engine::Node* LockScene = nullptr;
    LockTipsWindow* lockTips = nullptr;
    engine::Image* Mask = nullptr;
    engine::Node* UnlockScene = nullptr;
    engine::Image* BG = nullptr;
    engine::Text *SceneLevel = nullptr, *ExpText = nullptr, *EarningsText = nullptr, *PropNumText = nullptr,
                 *FragmentNumText = nullptr;
    engine::Slider* ExpSlider = nullptr;
    engine::Node* Buildings = nullptr;
    Framework::MyButton* getRewardBtn = nullptr;
    engine::Node* BuildingTipsWindow = nullptr;
    engine::Text *upgradeTitleText = nullptr, *upgradeCost = nullptr;
    Framework::MyButton* CloseBuildingTipsWindowBtn = nullptr;
    engine::Node* SceneUpgradeTipsWindow = nullptr;
    engine::Text* number = nullptr;
    Framework::MyButton* CloseUpgradeWindow = nullptr;
    engine::Node* Smook = nullptr;
    engine::Node* Effect = nullptr;  // the sparkle over a building that was just upgraded
    Framework::MyButton* IslandInfoBtn = nullptr;
    engine::Node* IslandInfoPanel = nullptr;
    bool isRefresh = false;

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnDisable() override;

    void OnReset();
    void ShowLockScene(bool unlocked);
    void UpdateUIInfo();
    void UpdateBuildingInfo();
    std::vector<IslandBuildingView*> BuildingViews() const;
    void ShowPropReward();
    void ShowRewards(std::optional<int> usesLeft);
    void GetGoldBarRewards();
    void CheckTime();
    void OnGetRewardBtnClick();
    void ShowBuildingTipsWindow(int cost, bool isUnlock);
    void ShowUpgradePanel();
    void ShowSliderAni();
    void PlayEffectAt(engine::Vec2 where);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    Framework::ListenerScope listeners_;
};

void RegisterIslandComponents();

}  // namespace Game
