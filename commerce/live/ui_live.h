#pragma once
// The window of a running live: the anchor with its typed lines, the countdown, the viewers, the
// comments scrolling up (viewer and gift lines), the banner of an entering viewer, the carousel of
// the goods on sale, the success rate and the one video of a live that raises it. The live's
// timers live in the model; the window only shows what they send.
#include <string>
#include <string_view>

#include "config/records.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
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
    // Characters per comment line; comments kept on screen.
    static constexpr int kChangeLines = 12;
    static constexpr int kCommentsShown = 6;
    static constexpr float kCarouselSeconds = 2.0f;

    engine::Image* anchorImg = nullptr;
    engine::Text* anchorName = nullptr;
    engine::Text* dialogueTxt = nullptr;
    engine::Text* timeTxt = nullptr;
    engine::Image* timeFill = nullptr;
    engine::Text* peopleNumTxt = nullptr;
    engine::Text* riskValueTxt = nullptr;
    engine::Node* contentNode = nullptr;  // the comment lines
    engine::Node* barrageObj = nullptr;   // a comment line template
    engine::Text* enterTxt = nullptr;     // the entering viewer's banner
    engine::Node* carouselNode = nullptr;
    engine::Node* specialtyObj = nullptr;  // a goods cell template
    Framework::MyButton* adsBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosed() override;

    void RefreshTime(float fillValue, int time, bool change);
    void SendBarrage(const std::string& usrName, const std::string& contentTxt, const std::string& usrNameColor);
    void SendGift(const std::string& giftName);
    void EnterLive(const std::string& usrName);
    void RefreshDialogueTxt(const TolvaneConfig::LinesDefine& line);
    void RefreshPeopleNumber(int curValue, int targetValue);
    void RefreshRisk();
    void OnAdsBtnClicked();
    void OnAdsPlayFailed(AdsType adsType);
    int CommentCount() const;
    int CarouselCount() const;
    int CarouselShown() const { return carouselIndex_; }

private:
    void AddComment(const std::string& richText);
    void RefreshLiveSpecialtyList();
    void StepCarousel();

    Framework::ListenerScope listeners_;
    int carouselIndex_ = 0;
    std::shared_ptr<Framework::Timer> carouselTimer_;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
