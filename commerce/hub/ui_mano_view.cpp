/*
 * Hosts one of three pages under a shared parent node and switches between them by tab. Refresh
 * sets the button locks and then picks the tab from the window's data; taps and Refresh both lead
 * to OpenTab. OpenTab marks the button, makes the current panel exit when the tab changes, and has
 * ShowPanel bring up the next one, either at once or from the old panel's closed action. The
 * selected button, the last panel shown and the last tab requested are remembered between calls
 * and decide how the next switch runs.
 */
#include "commerce/hub/ui_mano_view.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "framework/asset_helpers.h"
#include "framework/const_define.h"
#include "framework/event_msg_type.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/service_hooks.h"
#include "village/building_controller.h"

namespace Game {
namespace {

const char* PageOf(ManoType tab) {
    switch (tab) {
        case ManoType::ecomBuild:
            return UIManoView::kEComPage;
        case ManoType::beautyBuild:
            return UIManoView::kBeautyPage;
        case ManoType::merchantBuild:
            return UIManoView::kMerchantsPage;
    }
    return "";
}

}  // namespace

// A page counts as built when the window list has a path for its name; TabOpen and OpenTab share
// this test, so locks and opening agree on it.
bool ManoPageBuilt(ManoType tab) { return !Framework::UIManager::Instance().PathOf(PageOf(tab)).empty(); }

void UIManoView::BindMembers(Framework::UIBinder& b) {
    b.Bind(econBtn, "tabs/econBtn");
    b.Bind(beautyBtn, "tabs/beautyBtn");
    b.Bind(merchantBtn, "tabs/merchantBtn");
    b.Bind(beautyDotUI, "tabs/beautyBtn/RedDot");
    b.Bind(parent, "parent");
    b.Bind(bgImage, "bgImage");
}

void UIManoView::Awake() {
    UIBase::Awake();
    // Building the e-commerce building while the hub exists unlocks its tab and re-opens the tab
    // of the hub's last data.
    listeners_.Add(Framework::EventMsgType::EcomBuilding, Framework::CallBack<>(this, &UIManoView::Refresh));
    using Framework::UIUtils;
    UIUtils::ButtonAddListener(econBtn, [this](Framework::MyButton* b) { OnEComBtnListener(b, true); });
    UIUtils::ButtonAddListener(beautyBtn, [this](Framework::MyButton* b) { OnBeautyBtnListener(b); });
    UIUtils::ButtonAddListener(merchantBtn, [this](Framework::MyButton* b) { OnMerchantBtnListener(b); });
}

void UIManoView::SetViewToControl() { MenuController::Instance().manoView = this; }

bool UIManoView::TabOpen(ManoType tab) {
    if (!ManoPageBuilt(tab)) return false;
    // Without a BuildingController there are no building models to check, so only the beauty tab,
    // which needs no building, can be open.
    if (!BuildingController::HasInstance()) return tab == ManoType::beautyBuild;
    const auto& buildings = BuildingController::Instance();
    switch (tab) {
        case ManoType::ecomBuild:
            return buildings.eComBuildingModel != nullptr;
        case ManoType::merchantBuild:
            return buildings.merchantBuildingModel != nullptr;
        case ManoType::beautyBuild:
            return true;
    }
    return false;
}

void UIManoView::SetTabLock(Framework::MyButton* btn, ManoType tab) {
    if (!btn) return;
    // The lock works through AllowClick and PauseClick, while ChangeBtn marks the selected tab
    // through SetInteractable; a change to one should not take over the other's call.
    if (TabOpen(tab))
        btn->AllowClick();
    else
        btn->PauseClick();
}

void UIManoView::Refresh() {
    if (bgImage) {
        // The background is a picture of its own; a build without it keeps the template's colour.
        if (auto bg = Framework::PictureSprite(Framework::ConstDefine::UIManoViewBG)) bgImage->sprite = *bg;
    }
    SetTabLock(merchantBtn, ManoType::merchantBuild);
    SetTabLock(econBtn, ManoType::ecomBuild);
    SetTabLock(beautyBtn, ManoType::beautyBuild);

    // The pointer form of any_cast gives null on a type mismatch instead of throwing. No data
    // opens the beauty tab, but a plain int is not taken as a ManoType: it falls to the error
    // branch, which prints its number, or "?" for other types.
    const ManoType* tab = std::any_cast<ManoType>(&data);
    if (!data.has_value() || (tab && *tab == ManoType::beautyBuild)) {
        OnBeautyBtnListener(beautyBtn);
    } else if (tab && *tab == ManoType::ecomBuild) {
        OnEComBtnListener(econBtn, true);
    } else if (tab && *tab == ManoType::merchantBuild) {
        OnMerchantBtnListener(merchantBtn);
    } else {
        const int* raw = std::any_cast<int>(&data);
        engine::Log::Error("未找到该类型的UI:" + (raw ? std::to_string(*raw) : std::string("?")));
    }
}

void UIManoView::ChangeBtn(Framework::MyButton* tmpBtn) {
    // On the first call there is no cached button, so the new one stands in. Enabling comes before
    // disabling because both can be the same button; the reverse order would leave the selected
    // tab enabled.
    Framework::MyButton* before = cacheBtn ? cacheBtn : tmpBtn;
    if (before) before->SetInteractable(true);
    cacheBtn = tmpBtn;
    if (tmpBtn) tmpBtn->SetInteractable(false);
}

void UIManoView::OnEComBtnListener(Framework::MyButton* tmpBtn, bool isShow) {
    // The flag travels as the panel's data; the other two tabs pass an empty value.
    OpenTab(tmpBtn, ManoType::ecomBuild, kEComPage, isShow);
}

void UIManoView::OnBeautyBtnListener(Framework::MyButton* tmpBtn) {
    OpenTab(tmpBtn, ManoType::beautyBuild, kBeautyPage, {});
}

void UIManoView::OnMerchantBtnListener(Framework::MyButton* tmpBtn) {
    OpenTab(tmpBtn, ManoType::merchantBuild, kMerchantsPage, {});
}

void UIManoView::OpenTab(Framework::MyButton* tmpBtn, ManoType tab, const char* page, std::any data) {
    // A tab whose page is missing from the window list shows nothing (its button is locked too).
    if (!ManoPageBuilt(tab)) {
        engine::Log::Error(std::string(page) + ": its page is not in the window list; the tab shows nothing");
        return;
    }
    ChangeBtn(tmpBtn);
    // Only a change of tab with a panel still present waits for a close. Opening the current tab
    // again, as Refresh can, goes straight to ShowPanel.
    if (cacheUIBase && cacheUIBase->node() && curUIBaseState != tab) {
        // The new panel shows once the old one has finished closing.
        Framework::UIBase* old = cacheUIBase;
        old->onClosedAction = [this, old, page, data = std::move(data)]() mutable {
            // Once only: clearing the action ends this closure, so its captures are taken first.
            UIManoView* hub = this;
            const char* next = page;
            std::any nextData = std::move(data);
            old->onClosedAction = nullptr;
            hub->ShowPanel(next, std::move(nextData));
        };
        // Called after the action is set, so the next panel follows however soon the closing ends.
        old->OnExit();
    } else {
        ShowPanel(page, std::move(data));
    }
    // Set at once, even while the old panel is closing: until ShowPanel runs, this names the
    // requested tab and cacheUIBase still points to the old panel.
    curUIBaseState = tab;
}

void UIManoView::ShowPanel(const char* page, std::any data) {
    Framework::UIBase* panel = Framework::UIManager::Instance().ShowUIPrefabs(page, parent, std::move(data), true);
    // A null result is stored too, so the next OpenTab finds no panel to close and shows its page
    // directly.
    cacheUIBase = panel;
    // A guide step that waits for the tab ends once its panel has entered.
    if (panel) panel->onEnterdAction = [] { ServiceHooks::Current().TutorialSetStateMachine(); };
}

void UIManoView::OnClosed() {
    UIBase::OnClosed();
    // The picture is dropped while the hub is closed; Refresh sets it again, so the two steps
    // belong together.
    if (bgImage) bgImage->sprite = {};
}

}  // namespace Game
