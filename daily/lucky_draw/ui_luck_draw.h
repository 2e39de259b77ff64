#pragma once
// The lucky-draw window: the wheel of prize slots with its highlight, the ticket count, the start
// and stop buttons, and the ticket-video button with its cooldown.
#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

class UIItem;

class UILuckDraw : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UILuckDraw";
    static constexpr const char* kNoTicketToast = "抽奖券数量不足!";
    static constexpr const char* kHighlightClip = "Lucky_bg3";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* startBtn = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    Framework::MyButton* playAdsBtn = nullptr;
    Framework::MyButton* endBtn = nullptr;
    engine::Node* luckItemLst = nullptr;  // the slots (UIItem cells) in wheel order
    engine::Node* selectBG = nullptr;     // the highlight
    engine::Image* raffleImg = nullptr;
    engine::Text* raffleTxt = nullptr;
    engine::Text* countDownTxt = nullptr;
    engine::Text* endTxt = nullptr;
    engine::Image* bgImage = nullptr;
    bool isCountDown = false;  // the ticket-video button is off
    std::shared_ptr<Framework::Timer> endTimer;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Refresh() override;
    void SetViewToControl() override;

    int SlotCount() const;
    engine::Node* Slot(int index) const;
    // Puts the highlight on a slot, as that slot's first child at its centre.
    void SelectBGSetParent(int index);

    void InitLuckDrawView();
    void ShowWheel();
    void RefreshRaffleProps();
    void SetViewBtnState(bool isActive);
    void SetPlayAdsBtnState(bool isSetActive);
    void RefreshLuckyNum();
    void RefreshCountDownTime(int time);

    void ClickLuckDraw();
    void ClickEndLuckDrawBtn();
    void ClickPlayAdsBtn();
    void ClickCloseLuckDrawView();
    void AddCount();
    void OnLuckyDrawAdPlayFailed(AdsType adsType);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    Framework::ListenerScope listeners_;
};

}  // namespace Game
