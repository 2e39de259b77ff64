#pragma once
// The merchants' controller: owns the merchants model and the auction, saves "MerchantsModel",
// knows the merchants windows once they have registered and passes model changes to those shown.
// It starts when the merchants building model is constructed; a run without the building has no
// merchants model and the start-up steps skip it.
#include <functional>
#include <memory>

#include "commerce/merchants/auction_model.h"
#include "commerce/merchants/ui_merchants_model.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/game_mgr_listeners.h"

namespace Game {

class UIMerchantsView;
class MerchantsEnterprisePop;
class UIAuctionView;
class UISettlementView;
class AuctionSuccessView;

class MerchantsController : public Framework::BaseController<MerchantsController>, public Framework::IDataSave {
public:
    ~MerchantsController() override;

    engine::Handle<UIMerchantsView> uiMerchantsView;
    std::unique_ptr<UIMerchantsModel> uiMerchantsModel;
    engine::Handle<MerchantsEnterprisePop> enterprisePop;
    engine::Handle<UIAuctionView> uiAuctionView;
    std::unique_ptr<AuctionModel> auctionModel;
    engine::Handle<UISettlementView> uiSettlementView;
    engine::Handle<AuctionSuccessView> auctionSuccessView;
    // The display-only enterprise of the auction under way.
    std::unique_ptr<Enterprise> auctionEnterprise;

    void Init();
    void LoadData() override;
    void SaveData() override;
    void InitMerchantsModelCacheEntIdList();
    void LoadAllEnterpriseInfo();
    void BiddingAddEnterprise(int entId, const TokenNum& cost);
    void EntSettleAccounts(int entId);
    Enterprise* GetModelEnterpriseByID(int entId) const;
    void RefreshUIEntInfo();
    void StartRefreshEntTimer();
    void RefreshEntIntervalComplete(int seconds);
    void RefreshEntComplete();
    bool CanInvestment() const;
    // The slots of the panel (the most enterprises owned at once).
    int SlotCount() const;
    // Both merchants buttons: a full toast, a nothing-left toast or the candidate pop-up.
    void OnMerchantsBtnClicked();
    // A speed-up video for the enterprise; `callback` runs once it has been watched.
    void EnterpriseAccelerateAds(Enterprise* enterprise, std::function<void()> callback);

    // The auction.
    void StartAuction(int entId);
    void PlayerNormalBid();
    bool RemoveBidder();
    void AuctionEnd(int entId);
    void RefreshKickState(bool canKick);
    void RefreshEndTimer(float ratio, int seconds, bool sound);
    void HideEndTimer();
    void RefreshCurEntPrice();
    void PlayKick(Bidder* bidder, std::function<void()> action);
    void CloseAuctionView();

    // Shown: exists, active and enabled.
    template <class T>
    static T* JudgeUIPage(const engine::Handle<T>& view) {
        T* v = view.Get();
        return v && v->node()->ActiveInHierarchy() && v->enabled() ? v : nullptr;
    }

private:
    void OnNextDay();
    bool registered_ = false;
    Framework::ListenerScope listeners_;
};

}  // namespace Game
