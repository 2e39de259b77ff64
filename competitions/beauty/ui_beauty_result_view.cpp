/*
 * Shows a contest's result and hands out its rewards once. Refresh resets the window and asks the
 * controller for the content, and GetRewardClicked closes the window before the controller grants
 * anything. The reward cells are copies of a hidden template, rebuilt on each fill and removed on
 * closing.
 */
#include "competitions/beauty/ui_beauty_result_view.h"

#include "competitions/beauty/beauty_contest_controller.h"
#include "framework/media/atlas_mgr.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "supervisors/supervisor_controller.h"

namespace Game {
void UIBeautyResultView::BindMembers(Framework::UIBinder& b) {
    b.Bind(finalPopValue, "Panel/finalPopValue");
    b.Bind(lines, "Panel/lines");
    b.Bind(image, "Panel/image");
    b.Bind(rankTxt, "Panel/rankTxt");
    b.Bind(doubleRootGo, "Panel/doubleRootGo");
    b.Bind(getRewardBtn, "Panel/getRewardBtn");
    b.Bind(signInPool, "Panel/rewards");
    b.Bind(itemObj, "Panel/itemObj");
}

void UIBeautyResultView::SetViewToControl() {
    BeautyContestController::Instance().resultView = engine::Handle<UIBeautyResultView>(this);
}

void UIBeautyResultView::Awake() {
    UIBase::Awake();
    if (itemObj) itemObj->SetActive(false);
    Framework::UIUtils::ButtonAddListener(getRewardBtn, [this] { GetRewardClicked(); });
}

void UIBeautyResultView::OnDestroy() {
    // Clears the controller's handle only if it still points to this window.
    if (BeautyContestController::HasInstance() && BeautyContestController::Instance().resultView.Get() == this)
        BeautyContestController::Instance().resultView = {};
}

void UIBeautyResultView::Refresh() {
    // Reopens the collect guard for the new result; left set, it would make the next tap do
    // nothing.
    collected_ = false;
    if (doubleRootGo) doubleRootGo->SetActive(false);
    if (getRewardBtn) getRewardBtn->SetInteractable(true);
    BeautyContestController::Instance().SetResultDisplay();
    BeautyContestController::Instance().RefreshRewardList();
}

void UIBeautyResultView::ShowResult(int popularity, const std::string& line, int rank, int beautyID) {
    if (finalPopValue) finalPopValue->text = std::to_string(popularity);
    if (lines) lines->text = line;
    if (rankTxt) rankTxt->text = std::to_string(rank);
    // The picture changes only if the config row and its sprite are both found; otherwise the
    // image keeps what it had.
    if (image)
        if (const auto* row = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(beautyID))
            if (const engine::Sprite* s = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->resultImg))
                Framework::UIUtils::ChangeSpriteToImage(image, s);
}

void UIBeautyResultView::InstantiateItems(const std::vector<TolvaneConfig::RewardItem>& rewards) {
    DespawnItems();
    if (!itemObj || !signInPool) return;
    const float step = itemObj->rect().sizeDelta.x + 20;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        engine::Node* cell = engine::Node::Instantiate(*itemObj, signInPool);
        // Centres the row on the parent's anchor. With a template 100 wide the step is 120, so
        // three cells land at -120, 0 and 120, and two at -60 and 60.
        cell->rect().anchoredPosition = {(static_cast<float>(i) - static_cast<float>(rewards.size() - 1) / 2) * step,
                                         0};
        // The template was switched off in Awake, so its copy has to be switched on.
        cell->SetActive(true);
        Framework::FeatureHooks::ItemSetReward(cell, rewards[i]);
    }
}

void UIBeautyResultView::DespawnItems() {
    if (!signInPool) return;
    // Runs from the last child down, because destroying one at once shifts the indexes of those
    // after it.
    for (int i = signInPool->ChildCount() - 1; i >= 0; --i) engine::Node::DestroyImmediate(signInPool->Child(i));
}

int UIBeautyResultView::CellCount() const { return signInPool ? signInPool->ChildCount() : 0; }

void UIBeautyResultView::GetRewardClicked() {
    // The first tap collects; the window is the only way out of the result, so it grants once.
    if (collected_) return;
    collected_ = true;
    if (getRewardBtn) getRewardBtn->SetInteractable(false);
    Close();
    BeautyContestController::Instance().GetRewards();
}

void UIBeautyResultView::Close() {
    // Ends the leaving state before the window closes and before GetRewards runs.
    BeautyContestController::Instance().IsLeaving = false;
    Framework::UIManager::Instance().CloseUIForms(std::string(kUIName));
    DespawnItems();
}

}  // namespace Game
