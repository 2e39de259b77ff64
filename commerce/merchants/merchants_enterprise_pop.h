#pragma once
// The candidate pop-up: the enterprise offered now, its hourly output and the seconds to the next
// draw, the bid button that starts its auction, a video that offers the best enterprise left, and
// every enterprise not owned (highest id first) with a mark on those the last upgrade added.
#include <memory>
#include <string_view>
#include <vector>

#include "commerce/merchants/enterprise.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

// One cell of the list.
class UIEnterInfo : public engine::Component {
public:
    static constexpr const char* kTypeName = "EnterpriseInfo";
    engine::Image* enterLvImage = nullptr;
    engine::Image* enterImage = nullptr;
    engine::Node* newObjMark = nullptr;
    int entId = 0;
    std::unique_ptr<Enterprise> enterprise;

    void Awake() override;
    void SetInfo(int id, bool isNew);
};

class MerchantsEnterprisePop : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "MerchantsEnterprisePop";
    std::string_view UIName() const override { return kUIName; }

    engine::Text* uiTimeTxt = nullptr;
    engine::Image* entImage = nullptr;
    engine::Text* entNameTxt = nullptr;
    engine::Image* lvImage = nullptr;
    engine::Text* outPutDes = nullptr;
    Framework::MyButton* biddingBtn = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    Framework::MyButton* adsBtnRefreshEnt = nullptr;
    engine::Node* listContent = nullptr;  // the cells, made from its first child
    int entId = -1;
    bool isNew = false;
    int itemCount = 0;
    std::vector<int> cacheEntIds;

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosing() override;

    void RefreshEntInfo();
    void RefreshTime(int seconds);
    void RefreshEntList();
    bool IsHaveNew(int id) const;
    void OnBiddingBtnClicked();
    void OnAdsBtnRefreshEntClicked();
    std::vector<UIEnterInfo*> Cells() const;

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void ClearList();
    void OnEntRefreshAdPlayFailed(AdsType type);
    std::unique_ptr<Enterprise> shown_;
    engine::Node* cellPrototype_ = nullptr;
    Framework::ListenerScope listeners_;
};

}  // namespace Game
