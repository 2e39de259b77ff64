#pragma once
// The auction-won window: the enterprise won, its hourly income and the final price. Each
// showing counts one auction won for the daily tasks.
#include <memory>
#include <string_view>

#include "commerce/merchants/enterprise.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class AuctionSuccessView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "AuctionSuccessView";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* confirmBtn = nullptr;
    engine::Image* entImage = nullptr;
    engine::Text* entNameTxt = nullptr;
    engine::Text* entInfoTxt = nullptr;
    engine::Text* auctionAmountTxt = nullptr;
    int entId = 0;
    std::unique_ptr<Enterprise> _enterprise;

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
