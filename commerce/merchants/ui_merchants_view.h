#pragma once
// The merchants page of the business hub: a row of enterprise slots and the merchants button.
// A slot is empty (its own merchants button) or shows an owned enterprise: its countdown, hourly
// output, the supervisor working there (or a button to seat one), the speed-up video button while
// it produces and the settle badge once it can be settled.
#include <string_view>
#include <vector>

#include "commerce/merchants/enterprise.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

class UIEnterprise : public engine::Component {
public:
    static constexpr const char* kTypeName = "UIEnterprise";
    engine::Node* noneObj = nullptr;
    Framework::MyButton* merBtn = nullptr;
    engine::Node* entObj = nullptr;
    engine::Text* entName = nullptr;
    engine::Image* entLvImage = nullptr;
    engine::Image* entImage = nullptr;
    Framework::MyButton* entBtn = nullptr;
    engine::Text* timeTxt = nullptr;
    engine::Text* outPutTxt = nullptr;
    Framework::MyButton* setSupBtn = nullptr;
    engine::Node* redNode = nullptr;
    Framework::MyButton* supBtn = nullptr;
    engine::Image* supImage = nullptr;
    engine::Node* uiRedPoint = nullptr;
    Framework::MyButton* settleBtn = nullptr;
    Framework::MyButton* accelerateAdsBtn = nullptr;
    Enterprise* enterprise = nullptr;
    bool IsSettle = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Reset();
    void RefreshEnterPriseInfo(Enterprise* e);
    void SupRefresh();
    void RefreshTime();
    void IsHasNotOnDuty();
    void UpdateAccelerateAdsBtnState();
    void IsHasSupervisorNotOnDuty();
    void OnEnterpriseBtnClicked();
    void OnSetSupBtnClicked();
    void OnRemoveSupClicked();
    void OnAccelerateAdsClicked();

private:
    void ResetSup();
    void RefreshCurCreateGold();
    void NoticeSupRefresh(int entId);
    void NoticeRefresh(int entId);
    void NoticeTimeEnd(int entId);
    void OnAccelerateAdFailed(AdsType type);
    void SetAccelerateAdsBtnBack();
    Framework::ListenerScope listeners_;
};

class UIMerchantsView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIMerchantsView";
    std::string_view UIName() const override { return kUIName; }
    static constexpr int kSlotCount = 4;

    std::vector<UIEnterprise*> enterpriseList;
    Framework::MyButton* merchantsBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void RefreshEnterprise();
    void RefreshMerchantsBtn();
    void OnMerchantsBtnClicked();

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
