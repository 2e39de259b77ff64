#pragma once
// The window of a running live: the anchor with its typed lines, the countdown, the viewers, the
// comments scrolling up (viewer and gift lines), the banner of an entering viewer, the carousel of
// the goods on sale, the prop buttons, the success rate and the one video of a live that raises
// it. The live's timers live in the model; the window only shows what they send.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commerce/live/ui_live_barrage.h"
#include "commerce/live/ui_live_props.h"
#include "config/records_services.h"
#include "config/records_shared.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/core/task.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "framework/event_center.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

class UILive : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UILive";
    std::string_view UIName() const override { return kUIName; }
    static constexpr const char* kBarragePool = "LiveBarrage";
    static constexpr const char* kRiskTxtPool = "ReduceRiskTxt";
    static constexpr const char* kPropsError = "请检查配置表和预设体数量是否一致！直播界面";
    static constexpr float kCarouselSeconds = 2.0f;
    static constexpr float kNumberSeconds = 0.3f;  // the viewer count and the rate count up
    static constexpr float kFlySeconds = 1.0f;     // a prop's bonus flies to the rate
    static constexpr float kScrollSeconds = 0.2f;  // the comments scroll to the newest

    engine::Image* BGImage_1 = nullptr;
    engine::Image* BGImage_2 = nullptr;
    engine::Image* BGImage_3 = nullptr;
    engine::Image* TVImage = nullptr;
    engine::Node* spineRoot = nullptr;  // the anchor's figure
    engine::Skeleton* skeletonGraphic = nullptr;
    engine::Node* kissHeart = nullptr;  // shown while the anchor blows a kiss
    engine::Text* anchorName = nullptr;
    engine::Text* dialogueTxt = nullptr;
    engine::Animator* dialogueAni = nullptr;
    float dialogueSpeed = 1.2f;
    engine::Ease dialogueEase = engine::Ease::Linear;
    float exitTime = 2.0f;
    engine::Text* timeTxt = nullptr;
    engine::Image* timeFill = nullptr;
    engine::Text* peopleNumTxt = nullptr;
    engine::Text* riskValueTxt = nullptr;
    engine::Animator* curRiskAnimation = nullptr;
    engine::Node* reduceRiskTxt = nullptr;  // where a prop's bonus starts flying
    engine::Node* endPosRect = nullptr;     // and where it lands
    engine::Node* riskTxtObj = nullptr;     // the flying text's template
    engine::ScrollRect* scrollRect = nullptr;
    engine::Node* contentNode = nullptr;  // the comment lines
    engine::Node* barrageObj = nullptr;   // a comment line template
    UILiveEnter uiLiveEnter;
    engine::Node* propsNode = nullptr;
    std::vector<std::unique_ptr<UILiveProps>> livePropsList;
    std::vector<const TolvaneConfig::ItemDefine*> livePropItemList;
    engine::Node* spineParent = nullptr;  // where a given prop's effect plays
    engine::Node* Hand = nullptr;
    engine::Node* carouselNode = nullptr;
    engine::Node* specialtyObj = nullptr;  // a goods cell template
    Framework::MyButton* adsBtn = nullptr;
    float curValue = 0;  // the rate as the last count-up left it

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnExit() override;
    void OnClosing() override;
    void OnClosed() override;

    void RefreshTime(float fillValue, int time, bool change);
    void SendBarrage(const std::string& usrName, const std::string& contentTxt, const std::string& usrNameColor);
    void SendGift(const std::string& giftName);
    void EnterLive(const std::string& usrName);
    void RefreshDialogueTxt(const TolvaneConfig::LinesDefine& line);
    void RefreshPeopleNumber(int curValue, int targetValue);
    void FlyReduceRiskValue(float value);
    void RefreshRisk();
    void ShowHand();
    void OnAdsBtnClicked();
    void OnAdsPlayFailed(AdsType adsType);
    int CommentCount() const;
    int CarouselCount() const;
    int CarouselShown() const { return carouselIndex_; }

private:
    engine::Node* AddComment();
    void LayoutComments();
    void LoadLiveProps();
    void ShowAnchor();
    void PlayKiss();
    void SetBackgrounds(bool shown);
    void RefreshLiveSpecialtyList();
    void StepCarousel();

    Framework::ListenerScope listeners_;
    int carouselIndex_ = 0;
    std::shared_ptr<Framework::Timer> carouselTimer_;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it
    engine::TaskRef exitJob_;
    std::vector<engine::Handle<engine::Node>> flying_;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
