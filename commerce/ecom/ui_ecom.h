#pragma once
// The e-commerce panel, shown as a tab of the business hub: the building's level and the gold,
// the warehouse with its used and total units and the capacity video with its countdown, the six
// offer entries with the countdown to the next draw and the redraw video, the market and help
// buttons, and the live area: the live button while lives are left, otherwise the refill video
// with its cooldown and the countdown until the server gives a life back.
#include <array>
#include <string_view>
#include <vector>

#include "commerce/ecom/ui_specialty.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

class UIECom : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIECom";
    static constexpr int kOffers = 6;
    std::string_view UIName() const override { return kUIName; }

    engine::Text* titleTxt = nullptr;
    Framework::MyButton* desBtn = nullptr;
    Framework::MyButton* marketBtn = nullptr;
    engine::Text* liveNumTimeTxt = nullptr;
    engine::Text* adsLiveNumTimeTxt = nullptr;
    Framework::MyButton* openLiveBtn = nullptr;
    Framework::MyButton* adsRestoreBtn = nullptr;
    engine::Text* goldTxt = nullptr;
    engine::Text* lvTxt = nullptr;
    engine::Text* refreshTimeTxt = nullptr;
    Framework::MyButton* adsRefreshTimeBtn = nullptr;
    std::array<UISpecialtyToggle, kOffers> spcToggleList;
    engine::Text* whCapacityTxt = nullptr;
    engine::Node* whLiftTimeObj = nullptr;
    engine::Text* whLiftTimeTxt = nullptr;
    Framework::MyButton* whAdsBtn = nullptr;
    engine::Node* scrollView = nullptr;  // the warehouse list; its child "Specialty" is the cell
    engine::Text* whAddText = nullptr;
    bool living = false;
    std::function<void()> marketDesRefreshCallback;
    std::vector<UISpecialty> cells;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosing() override;

    void RefreshwhAddText();
    void RefreshLvTxt();
    void OnGoldView();
    void LiftAdsDisplay();
    void RefreshSpecialty(const std::vector<Specialty>& radomList);
    void RefreshWarehouseView();
    void RefreshwhCapacity();
    void SetLiveNumTxtActive(bool isActive);
    void RefreshLiveNumTime(int time);
    void RefreshAdsLiveNumTime(int time);
    void RefreshLiftTime(int time);
    void RefreshTime(int time);
    void RefreshAdsTimesView(bool state, int num);
    // The refill button: locked while its cooldown runs; "恢复" and free once it has ended.
    void SetRestoreInteractable(bool on);
    void ShowRestoreReady();
    int ItemCountFunc() const;

    void OnWhAdsBtnClicked();
    void OnRefreshSpecAdsBtnClicked();
    void OnOpenLiveBtnClicked();
    void OnAdsRestoreBtnClicked();
    void OnDescriptionBtnClicked();
    void OnMarketBtnClicked();
    void OnAdsPlayFailed(AdsType adsType);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void ClearCells();
    engine::Node* cellTemplate_ = nullptr;
    bool offerTimerStarted_ = false;
    Framework::ListenerScope listeners_;
};

}  // namespace Game
