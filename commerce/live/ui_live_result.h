#pragma once
// The end of a live: success or failure with its line, picture and sound, the list of what is
// received (gold; on success also GDP and the props drawn) and the receive buttons; after a
// failure the video that pays the loss back as gold. Every button locks at its first tap and the
// result is paid once.
#include <string>
#include <string_view>
#include <vector>

#include "config/records_shared.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/loop_list_view3.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

class UILiveResult : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UILiveResult";
    std::string_view UIName() const override { return kUIName; }
    static constexpr int kGoldItem = 1001;
    static constexpr int kGdpItem = 1003;

    engine::Text* lineTxt = nullptr;
    Framework::LoopListView3* scrollView = nullptr;
    engine::Node* successObj = nullptr;
    engine::Node* failureObj = nullptr;
    engine::Node* liveFailureImg = nullptr;
    Framework::MyButton* successReceiveBtn = nullptr;
    Framework::MyButton* failureReceiveBtn = nullptr;
    Framework::MyButton* addsReceiveBtn = nullptr;
    // Gold, then on success GDP and the props: what is shown and paid.
    std::vector<TolvaneConfig::RewardItem> rewards;
    std::string goldView;  // the gold on success, the loss on failure

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override {}

    void OnGetByIndex(engine::Node* cell, int index);
    void OnConfirmBtnClicked();
    void OnAdsReceiveBtnClicked();
    void ResetActionADClose(AdsType adsType);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void ReceiveAward(bool recoveryVideoWatched);
    void Lock(bool locked);
    void SetPlainReceive(bool forcedVideoChance);

    Framework::ListenerScope listeners_;
    bool paid_ = false;
};

}  // namespace Game
