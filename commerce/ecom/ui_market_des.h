#pragma once
// The market description: the current quotation's text (or the table's entry when nothing is
// quoted), the countdown to the next draw and a redraw by the same video as the panel's.
#include <string>

#include "framework/event_center.h"
#include "framework/ui/ui_description.h"
#include "player/ads/ads_type.h"

namespace Game {

enum class ViewState { OnShow = 0, OnEnter = 1, OnClosing = 2, OnClosed = 3, OnHide = 4, Refresh = 5 };

class UIMarketDes : public Framework::UIDescription {
public:
    static constexpr std::string_view kUIName = "UIMarketDes";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* refreshTimeBtn = nullptr;
    engine::Text* refrenshTimeTxt = nullptr;
    ViewState viewState = ViewState::OnShow;

    // Opens the window with the market text; an empty text shows the table's entry.
    static void Show(const std::string& marketText);

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosing() override;
    void OnClosed() override;
    void RefreshTime(int time);
    void ClickRefreshTimeBtn();
    void OnRefreshAdPlayFailed(AdsType adsType);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    Framework::ListenerScope listeners_;
};

}  // namespace Game
