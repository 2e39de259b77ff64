#pragma once
// The end of a live: success or failure with its line, picture and sound, what is received (gold;
// on success also GDP and the props drawn) and the receive buttons; after a failure the video
// that pays the loss back as gold. Every button locks at its first tap; the pay is made once.
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

class UILiveResult : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UILiveResult";
    std::string_view UIName() const override { return kUIName; }

    engine::Text* lineTxt = nullptr;
    engine::Node* successObj = nullptr;
    engine::Node* failureObj = nullptr;
    engine::Text* goldTxt = nullptr;
    engine::Text* gdpTxt = nullptr;
    engine::Node* rewardsNode = nullptr;
    engine::Node* itemObj = nullptr;
    Framework::MyButton* successReceiveBtn = nullptr;
    Framework::MyButton* failureReceiveBtn = nullptr;
    Framework::MyButton* addsReceiveBtn = nullptr;
    std::string goldView;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override {}

    void OnConfirmBtnClicked();
    void OnAdsReceiveBtnClicked();
    void ResetActionADClose(AdsType adsType);
    int CellCount() const;

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void Pay(bool recoveryVideoWatched);
    void Lock(bool locked);

    Framework::ListenerScope listeners_;
    bool paid_ = false;
};

}  // namespace Game
