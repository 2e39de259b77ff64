#pragma once
// The e-commerce building's controller: started by the building's model, it owns the e-commerce
// model, holds the e-commerce panel and the purchase window when they register, and passes the
// model's changes on to the panel only while the business hub and the panel are shown.
#include <memory>
#include <string>
#include <vector>

#include "commerce/ecom/ecom_model.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"

namespace Game {

class UIECom;
class UISpecialtyPurchase;

class EComController : public Framework::BaseController<EComController> {
public:
    engine::Handle<UIECom> uieCom;
    std::unique_ptr<EcomModel> ecomModel;
    engine::Handle<UISpecialtyPurchase> uiSpecialtyPurchase;

    // The live stream's controller first, then a new model.
    void Init();
    const TolvaneConfig::GeneralDefine* GetEComDefine() const;
    bool GetActiveUieCom() const;
    std::string GetCurWhCapacity() const;
    int GetCurWhBalance() const;
    void StartRefreshTimer();
    void RefreshSpecAds();
    void StartLiftTimer();
    void StartAdsRestoreTimer();
    int GetCurLiftTime() const;
    bool Purchase(const Specialty& offer, int count);
    void RefreshLiveTimes(bool isAdd);
    void OpenMarketDescription();
    void OpenUiLivePreparation();

    // Passed on to the panel while it is shown.
    void RefreshTime(int time);
    void RefreshSpecialtyView(const std::vector<Specialty>& radomList);
    void RefreshWhView();
    void RefreshLiveTimesView();
    void RefreshAdsRestoreView() { RefreshLiveTimesView(); }
    void RefreshAdsRestoreTxt();
    void RefreshLiftTimeView(int time);
    void RefreshLiveNumTimeView(int time);
    void RefreshAdsLiveNumTimeView(int time);
    void SetLiveNumTxtActive(bool isActive);
    void RefreshWhCapacityView();

private:
    friend class Framework::Singleton<EComController>;
    EComController() = default;
    UIECom* ActivePanel() const;
};

}  // namespace Game
