/*
 * Fills a reward window from the data it was opened with and hands the rewards out in two stages:
 * into the player's items on the first refresh of an opening, and as a flying effect on confirm.
 * Refresh passes the data through Show into the labels, the confirm action and _rewardItems; the
 * list cells and SureBtn then read that copy. granted_ ties the grant to one opening: OnEnter
 * resets it and Refresh sets it. Counters held at the grant are released in OnClosing.
 */
#include "framework/ui/ui_message_box_view.h"

#include "engine/core/node.h"
#include "framework/media/fx_manager.h"
#include "framework/my_log.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/window_data.h"

namespace Framework {

void UIMessageBoxView::BindMembers(UIBinder& b) {
    b.Bind(titleText, "titleText");
    b.Bind(myButtonSure, "myButtonSure");
    b.Bind(myButtonSureText, "myButtonSureText");
    b.Bind(listView3, "listView3");
}

void UIMessageBoxView::Awake() {
    UIBase::Awake();
    if (myButtonSure) UIUtils::ButtonAddListener(myButtonSure, std::function<void()>([this] { SureBtn(); }));
}

void UIMessageBoxView::SetViewToControl() { UIMessageBoxControl::Instance().BoxView = this; }

void UIMessageBoxView::Open(UIMessageBoxInfo info) {
    UIManager::Instance().ShowUIForms<UIMessageBoxView>(std::move(info));
}

void UIMessageBoxView::Refresh() {
    if (!WindowArg<UIMessageBoxInfo>(data, kUIName, "data")) {
        // Opened without its data: nothing to show, nothing to grant.
        MyLog::LogError("UIMessageBoxView opened without a UIMessageBoxInfo");
        // Drops what an earlier opening left, so a click on confirm can neither run its action nor
        // play its rewards.
        _rewardItems.clear();
        action = nullptr;
        OnPlayAnimationEnd(0, [] { UIManager::Instance().CloseUIForms<UIMessageBoxView>(); });
        return;
    }
    Show();
    if (!granted_) {
        // Set before the items are added, so a refresh set off by AddItems finds it true and does
        // not grant again.
        granted_ = true;
        if (!_rewardItems.empty()) {
            FeatureHooks::AddItems(_rewardItems);
            // Granted now, so a quit keeps them; the counters count as the icons land on 领取.
            if (auto* fx = FXManager::Existing()) fx->HoldCounters(this);
        }
    }
}

// Every opening (also one while the box is still closing) grants its rewards once; a refresh of
// the open box does not.
void UIMessageBoxView::OnEnter() {
    granted_ = false;
    UIBase::OnEnter();
}

void UIMessageBoxView::OnClosing() {
    if (auto* fx = FXManager::Existing()) fx->ReleaseCounters(this);
}

void UIMessageBoxView::Show() {
    const auto* info = std::any_cast<UIMessageBoxInfo>(&data);
    if (!info) return;
    ShowNormal(*info);
    SetItems(info->UIItems);
}

void UIMessageBoxView::ShowNormal(const UIMessageBoxInfo& info) {
    SetTitleText(info.Title);
    SetMybuttonSure(info.BtnSureAction, info.BtnSureText);
}

void UIMessageBoxView::SetItems(const std::vector<TolvaneConfig::RewardItem>& rewardItems) {
    // Copied before the list check, so Refresh still grants the rewards when listView3 is not
    // bound.
    _rewardItems = rewardItems;
    if (!listView3) return;
    // Hiding returns the cells of an earlier showing to the pool, so a refresh does not repeat them.
    listView3->node()->SetActive(false);
    listView3->node()->SetActive(true);
    listView3->InitListView(static_cast<int>(_rewardItems.size()),
                            [this](engine::Node* widget, int index) { OnGetByIndex(widget, index); });
}

void UIMessageBoxView::OnGetByIndex(engine::Node* widget, int index) {
    // Keeps the cell filled last, whatever its index; SureBtn starts the reward effect from it.
    itemScript = widget;
    if (index >= 0 && index < static_cast<int>(_rewardItems.size()))
        FeatureHooks::ItemSetReward(widget, _rewardItems[index]);
}

void UIMessageBoxView::SureBtn() {
    if (action) action();
    // Read before Hide, which deactivates the list and so returns its cells to the pool. With no
    // live cell, from keeps its default value.
    engine::Vec2 from;
    if (engine::Node* cell = itemScript.Get()) from = cell->rect().WorldPosition();
    Hide();
    if (!_rewardItems.empty()) {
        if (auto* fx = FXManager::Instance()) fx->ShowRewardEffect(_rewardItems, from);
        _rewardItems.clear();
    }
}

void UIMessageBoxView::Hide() {
    if (listView3) listView3->node()->SetActive(false);
    UIManager::Instance().CloseUIForms<UIMessageBoxView>();
}

void UIMessageBoxView::SetTitleText(const std::string& str) {
    if (titleText) titleText->text = str;
}

void UIMessageBoxView::SetMybuttonSure(std::function<void()> sureAction, const std::string& btnName) {
    action = std::move(sureAction);
    if (myButtonSureText) myButtonSureText->text = btnName;
}

}  // namespace Framework
