#pragma once
// The base of the purchase panels: a quantity picked with a slider and a buy button. While the
// panel is open the top bar's village-info button and counters are hidden and the panel shows the
// player's gold, GDP and diamonds in counters of its own, refreshed when the gold changes. Each
// panel says what buying and a slider move do; its Close calls this Close first, then closes its
// own window.
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class PlayerSystem;

class UIPurchase : public Framework::UIBase {
public:
    engine::Image* itemImage = nullptr;
    engine::Text* priceTxt = nullptr;
    engine::Text* purchaseNumTxt = nullptr;
    int PurchaseNum = 0;
    Framework::MyButton* purchaseBtn = nullptr;
    engine::Text* purchaseCostTxt = nullptr;
    engine::Slider* purchaseSlider = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    engine::Text* GoldText = nullptr;
    engine::Text* GDPText = nullptr;
    engine::Text* DiamText = nullptr;
    PlayerSystem* playerSystem = nullptr;

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override {}

    void TitleRefresh();
    virtual void OnPurchaseBtnClicked() = 0;
    // Shows the top bar's counters again; the panel's own window stays open.
    virtual void Close();
    virtual void OnSliderChanged(float value) = 0;

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    Framework::ListenerScope listeners_;
};

}  // namespace Game
