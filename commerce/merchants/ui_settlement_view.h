#pragma once
// The settlement of a finished enterprise: the gold it produced, the price paid and the result.
// A result of 0 or more is confirmed (doubled by the enterprise charm, marked so); a loss is paid
// by the plain confirm or forgiven by a video. The enterprise is settled once: the buttons lock
// on the first tap.
#include <string_view>

#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

class Enterprise;

class UISettlementView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UISettlementView";
    std::string_view UIName() const override { return kUIName; }

    int entId = 0;
    Enterprise* enterprise = nullptr;
    engine::Image* entImage = nullptr;
    engine::Text* entNameTxt = nullptr;
    engine::Image* lvImage = nullptr;
    engine::Text* entIncomeTxt = nullptr;
    engine::Text* costTokenTxt = nullptr;
    engine::Text* settlementTxt = nullptr;
    Framework::MyButton* confirmBtn = nullptr;
    Framework::MyButton* adsConfirmBtn = nullptr;
    Framework::MyButton* noAdsConfirmBtn = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    engine::Node* adsGo = nullptr;
    engine::Node* DoubleObj = nullptr;

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnConfirmBtnClicked();
    void OnAdsConfirmBtnClicked();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void Lock(bool locked);
    void RecoveryAdPlayFailed(AdsType type);
    void Settle();
    bool settled_ = false;
    Framework::ListenerScope listeners_;
};

}  // namespace Game
