#pragma once
// The purchase window of a specialty offer: the slider picks a count up to what the warehouse can
// take and the gold can pay (a value is rounded up to a whole unit), and buying moves the units
// into the stock at the offer's price.
#include <optional>

#include "player/specialty.h"
#include "player/ui_purchase.h"

namespace Game {

class UISpecialtyPurchase : public UIPurchase {
public:
    static constexpr std::string_view kUIName = "UISpecialtyPurchase";
    std::string_view UIName() const override { return kUIName; }

    std::optional<Specialty> specialty;
    engine::Text* spcNameTxt = nullptr;
    engine::Node* tutorialHand = nullptr;

    void Refresh() override;
    void SetViewToControl() override;
    void ShowTutorialHand();
    TokenNum CalculateCost() const;
    void CalculateCostView();
    int CalculateMaxValue() const;
    void InitSlider();
    void OnSliderChanged(float value) override;
    void OnPurchaseBtnClicked() override;
    void PurchaseBtnClick() { OnPurchaseBtnClicked(); }
    void Close() override;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
