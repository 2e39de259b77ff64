#pragma once
// The one pop-up window in which every reward form is shown. It is made of pieces that a form
// switches on; closing hides them all and asks the queue for the next form.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

class UIShowRewardsDataBase;

namespace UIShowRewardsNode {

using Items = std::vector<TolvaneConfig::RewardItem>;

struct IHideShowRewards {
    virtual ~IHideShowRewards() = default;
    virtual void HideAll() = 0;
};

struct ShowRewardsTitles : IHideShowRewards {
    engine::Node* titleRoot = nullptr;
    engine::Text *titleText = nullptr, *buildingTitleText = nullptr, *roleNameText = nullptr;
    engine::Node *redTitleImageRoot = nullptr, *roleUpgradeImage = nullptr, *unlockRoleImage = nullptr,
                 *plotsTitleImageRoot = nullptr, *plotsFailureTitle = nullptr, *plotsSuccessTitle = nullptr,
                 *charmCityTitle = nullptr, *charmCitySuccessTitle = nullptr, *charmCityFailureTitle = nullptr,
                 *charmCityRewardsTitle = nullptr, *isLandGoldBarTitle = nullptr;
    void SetTitleText(const std::string& text);
    void SetBuildingTitleText(const std::string& text);
    void SetRoleName(const std::string& text);
    void ShowRedTitleBG();
    void ShowIsLandGoldBarTitle(bool show);
    void HideAll() override;
    void Bind(Framework::UIBinder& b);
};

// A reward list: copies of its content's first child, one per item, in item order.
struct RewardList {
    engine::Node* view = nullptr;
    engine::Node* content = nullptr;
    std::vector<engine::Node*> cells;
    void Fill(const Items& items, const std::function<void(engine::Node* cell, int index)>& filler);
    void Hide();
};

struct ShowRewardsScrollView : IHideShowRewards {
    engine::Node* scrollViewRoot = nullptr;
    RewardList middle, bottom;
    engine::Node* BottomRewardBG = nullptr;
    void MiddleListViewInit(const Items* rewardItems);
    void MiddleListViewInit(const Items* rewardItems, const std::function<void(engine::Node*, int)>& action);
    void BottomListViewInit(const Items* rewardItems, bool isCharmCity);
    void HideAll() override;
    void Bind(Framework::UIBinder& b);
};

struct ShowRewardsButtons : IHideShowRewards {
    engine::Node* buttonsRoot = nullptr;
    Framework::MyButton* normalBtn_Green = nullptr;
    engine::Text* normalBtnText = nullptr;
    Framework::MyButton* normalBtn_Gray = nullptr;
    engine::Text* normalBtnText_Gray = nullptr;
    Framework::MyButton* doubleBtn = nullptr;
    engine::Text* doubleBtnText = nullptr;
    Framework::MyButton* sureBtn = nullptr;
    engine::Text* sureBtnText = nullptr;
    std::function<void()> sureBtnAction;
    std::function<void()> NormalAction;
    void SetNormalButtonClick(const std::string& buttonName, std::function<void()> action);
    void SetYellowButtonClick(const std::string& buttonName, std::function<void()> action);
    void SetNormalButtonClick_Gray(const std::string& buttonName, std::function<void()> action);
    void SetDoubleButtonClick(const std::string& buttonName, std::function<void()> action);
    void ShowSureButton();
    void HideAll() override;
    void Bind(Framework::UIBinder& b);
};

struct ShowRewardsEffects : IHideShowRewards {
    engine::Node *effectsRoot = nullptr, *winEffect = nullptr, *failureEffect = nullptr, *committeeEffect = nullptr;
    void ShowWinEffect();
    void ShowFailureEffect();
    void ShowCommitteeEffect();
    void HideAll() override;
    void Bind(Framework::UIBinder& b);
};

struct ShowRewardsDoubleImage : IHideShowRewards {
    engine::Node* doubleRoot = nullptr;
    void SetDoubleRootActive(bool active);
    void HideAll() override { SetDoubleRootActive(false); }
    void Bind(Framework::UIBinder& b);
};

struct ShowRewardsMiddleElement : IHideShowRewards {
    engine::Node *middleElementRoot = nullptr, *roleSpineRoot = nullptr, *buildingSpineRoot = nullptr,
                 *propertyRoot = nullptr;
    engine::Text *levelText = nullptr, *productionText = nullptr, *lessRiskText = nullptr;
    engine::Node* buildingAddationRoot = nullptr;
    engine::Text* buildingCreateTxt = nullptr;
    engine::Image* unlockSpecImage = nullptr;
    engine::Node *plotsRoot = nullptr, *plotsSuccessImage = nullptr, *plotsFailureImage = nullptr,
                 *FaliureImage = nullptr, *RewardRoot = nullptr;
    engine::Text* failureRewardText = nullptr;
    engine::Node* failurePlotsBtnRoot = nullptr;
    engine::Text* failureBottomText = nullptr;
    engine::Node* luckDraw = nullptr;
    engine::Text* luckDrawGoldText = nullptr;
    engine::Node *charmCityRoot = nullptr, *charmCityPKMsg = nullptr, *charmCityRewards = nullptr,
                 *imgAddIcon = nullptr, *imgReduceIcon = nullptr, *CharmCityRewardsEffect = nullptr;
    engine::Node* talkRoot = nullptr;
    engine::Text* talkText = nullptr;
    engine::Node* hideTaskRoot = nullptr;
    void SetPropertyInfo(const std::string& lv, const std::string& production, const std::string& lessRisk);
    // A building's picture in the middle (the one shown before it goes).
    void SetBuildingSpine(engine::Node* picture);
    // A figure in the role holder: the figures left there go, the new one is its only child.
    void SetRoleSpine(engine::Node* figure);
    // A product building's output gain and its specialty's picture (kept when there is none).
    void SetBuildingAddation(const std::string& createGoldDes, const engine::Sprite* specSprite);
    void SetPlotsSuccess(const std::string& rewardStr);
    void SetPlotFailure(const std::string& rewardStr, const std::string& bottomStr);
    void SetLuckDraw(const std::string& gold);
    void SetTalk(const std::string& msg);
    void SetHideTaskRootActive(bool active);
    void HideAll() override;
    void Bind(Framework::UIBinder& b);
};

}  // namespace UIShowRewardsNode

class UIShowRewardsView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIShowRewardsView";
    std::string_view UIName() const override { return kUIName; }

    UIShowRewardsNode::ShowRewardsTitles titles;
    UIShowRewardsNode::ShowRewardsScrollView scrollView;
    UIShowRewardsNode::ShowRewardsButtons buttons;
    UIShowRewardsNode::ShowRewardsEffects effects;
    UIShowRewardsNode::ShowRewardsMiddleElement middleElement;
    Framework::MyButton* closeButton = nullptr;
    UIShowRewardsNode::ShowRewardsDoubleImage doubleImage;
    std::shared_ptr<UIShowRewardsDataBase> dataBase;

    // The one way in: the form to show as the window's data.
    static void Show(std::shared_ptr<UIShowRewardsDataBase> form);

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosed() override;

    void ResetView();
    void AddListener();
    void AdsPlayFailedCallBack(AdsType type);
    void CloseButtonVisible(bool isShow);
    void ShowRewardEffect(const std::vector<TolvaneConfig::RewardItem>& rewards);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    bool listening_ = false;
};

// Registers the reward window, the offline-revenue window, the saucer and the reward cell with the
// template reader (start-up and the template check call it).
void RegisterRewardWindows();

}  // namespace Game
