/*
 * Fills the window shown for a won enterprise. Awake wires the confirm button to close the window,
 * while Refresh takes the enterprise id from `data`, builds a display copy for the name and
 * picture, and reads the final price from the controller's auction model. The auction model must
 * therefore still hold its result when Refresh runs.
 */
#include "commerce/merchants/auction_success_view.h"

#include "commerce/merchants/merchants_controller.h"
#include "config/records_daily.h"
#include "framework/localization.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/progress_ports.h"
#include "village/village_text.h"

namespace Game {

void AuctionSuccessView::BindMembers(Framework::UIBinder& b) {
    b.Bind(confirmBtn, "confirmBtn");
    b.Bind(entImage, "entImage");
    b.Bind(entNameTxt, "entNameTxt");
    b.Bind(entInfoTxt, "entInfoTxt");
    b.Bind(auctionAmountTxt, "auctionAmountTxt");
}

void AuctionSuccessView::SetViewToControl() {
    MerchantsController::Instance().auctionSuccessView = engine::Handle<AuctionSuccessView>(this);
}

void AuctionSuccessView::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(confirmBtn,
                                          [] { Framework::UIManager::Instance().CloseUIForms<AuctionSuccessView>(); });
}

void AuctionSuccessView::Refresh() {
    // The type is tested first because any_cast by value throws on a mismatch; empty data or
    // another type gives id 0.
    entId = data.has_value() && data.type() == typeid(int) ? std::any_cast<int>(data) : 0;
    // The view owns this copy, which has no timer or listeners, so replacing it leaves production
    // untouched.
    _enterprise = Enterprise::Display(entId);
    if (entImage && _enterprise->entSprite) entImage->sprite = *_enterprise->entSprite;
    if (entNameTxt) entNameTxt->text = _enterprise->entName;
    if (entInfoTxt)
        entInfoTxt->text = FormatText(Framework::Localization::Get("AuctionOutPutDes_0"),
                                      {_enterprise->HourlyOutput().TokenCountText()});
    auto& auction = MerchantsController::Instance().auctionModel;
    if (auctionAmountTxt && auction) auctionAmountTxt->text = auction->curGold.TokenCountText();
    ProgressPorts::Current().ReportTask(static_cast<int>(TolvaneConfig::TaskType::MerchantCount));
}

}  // namespace Game
