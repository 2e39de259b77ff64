#pragma once
// The auction window: the auctioneer, the computer bidders and the player's figure with their
// speech bubbles, the enterprise with its hourly income, the current price, the bid, kick and
// give-up buttons, the kick cards owned, the kick animation and the countdown widget.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commerce/merchants/ui_base_people.h"
#include "engine/assets/asset_manager.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "framework/ui/ui_time.h"

namespace Game {

class Enterprise;

class UIAuctionView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIAuctionView";
    std::string_view UIName() const override { return kUIName; }
    static constexpr int kBidderCount = 3;

    std::vector<Bidder*> bidders;
    Bidder* player = nullptr;
    Auctioneer* auctioneer = nullptr;
    engine::Image* entImage = nullptr;
    engine::Image* entLvImage = nullptr;
    engine::Text* entName = nullptr;
    const Enterprise* enterprise = nullptr;
    int entId = 0;
    engine::Text* entIncomeTxt = nullptr;
    engine::Text* curEntPrice = nullptr;
    Framework::MyButton* giveUpBtn = nullptr;
    Framework::MyButton* kickPeopleBtn = nullptr;
    Framework::MyButton* bidBtn = nullptr;
    engine::Text* kickNumTxt = nullptr;
    engine::Node* kickObj = nullptr;
    engine::Skeleton* kickSkeletonGraphic = nullptr;
    bool isCanKick = false;
    std::string animationName = "kick";
    float waitForSeconds = 1.0f;
    Framework::UITime* endUITimer = nullptr;
    engine::Image* bgImage = nullptr;
    engine::Image* tableImage = nullptr;
    engine::AssetRequestPtr bgAssetRequest, tableAssetRequest;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosed() override;

    void RefreshCurEntPrice();
    void RefreshPickCardChange();
    void OnBidBtnClicked();
    void OnKickPeopleBtnClicked();
    void PlayKick(Bidder* bidder, std::function<void()> action);
    void CloseView();
    void ShowEndTimer(float ratio, int seconds);
    void HideEndTimer();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void ReleaseSprite();
    std::function<void()> _action;
    std::shared_ptr<Framework::Timer> kickTimer_;
    Framework::ListenerScope listeners_;
    bool started_ = false;
};

// The auction-won window: the enterprise, its hourly income and the final price.
class AuctionSuccessView;

}  // namespace Game
