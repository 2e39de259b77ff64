#pragma once
// The business hub: one page over a shared background whose three tabs host, one at a time, the
// e-commerce panel, the beauty-contest stage and the merchants page in a common content area.
// The bottom menu opens it on the beauty tab, the e-commerce and merchants buildings on their own;
// those two tabs stay locked until their building exists. Switching plays the old panel's exit
// before the new one enters, so the current tab's button is never clickable.
#include <string_view>

#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/menu_controller.h"

namespace Game {

class UIManoView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIManoView";
    // The pages the tabs host, by window name.
    static constexpr const char* kEComPage = "UIECom";
    static constexpr const char* kBeautyPage = "UIBeautyStageView";
    static constexpr const char* kMerchantsPage = "UIMerchantsView";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* econBtn = nullptr;
    Framework::MyButton* beautyBtn = nullptr;
    Framework::MyButton* merchantBtn = nullptr;
    engine::Node* parent = nullptr;
    Framework::UIBase* cacheUIBase = nullptr;
    Framework::MyButton* cacheBtn = nullptr;
    ManoType curUIBaseState = ManoType::beautyBuild;
    engine::Node* beautyDotUI = nullptr;
    engine::Image* bgImage = nullptr;

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosed() override;

    void ChangeBtn(Framework::MyButton* tmpBtn);
    void OnEComBtnListener(Framework::MyButton* tmpBtn, bool isShow);
    void OnBeautyBtnListener(Framework::MyButton* tmpBtn);
    void OnMerchantBtnListener(Framework::MyButton* tmpBtn);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void OpenTab(Framework::MyButton* tmpBtn, ManoType tab, const char* page, std::any data);
    void ShowPanel(const char* page, std::any data);
    // The tab's page is part of the game and, for the two buildings' tabs, its building exists.
    static bool TabOpen(ManoType tab);
    void SetTabLock(Framework::MyButton* btn, ManoType tab);

    Framework::ListenerScope listeners_;
};

// Whether the page of that tab is part of the game (listed in the window configuration).
bool ManoPageBuilt(ManoType tab);

}  // namespace Game
