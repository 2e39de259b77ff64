/*
 * Draws the charm page and runs the compose sequence of the combined charm. SetViewToControl has
 * to come first, since making and refreshing the cells go through the controller. The first
 * Refresh copies the cell template and registers the copies with the controller, and later ones
 * only renew what is shown. A tap on the compose button shows the compose panel, whose wait ends
 * in a reward pop-up, and closing that pop-up leads back here through the controller's view
 * handle, where the charm is claimed.
 */
#include "supervisors/charms/ui_rune_view.h"

#include <string>

#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/sdk_tool.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "supervisors/charms/rune_cell.h"
#include "supervisors/charms/rune_hd_view.h"
#include "supervisors/charms/show_rune_reward.h"
#include "supervisors/charms/ui_rune_controller.h"

namespace Game {
namespace {

using Framework::Show;

using Rune = UIRuneModel::Rune;

// Cells two to a row, from the top left, in the order of the saved charms.
engine::Vec2 CellPosition(int index) {
    // Integer division puts each pair of indices on one row: index 0 lands at (-152, 365), index 3
    // at (152, 175) and index 7 at (152, -205).
    constexpr float kColumn = 152, kTop = 365, kRow = 190;
    return {index % 2 == 0 ? -kColumn : kColumn, kTop - static_cast<float>(index / 2) * kRow};
}

// Holds a plain pointer to the panel, so it relies on the task ending no later than the panel
// does.
engine::Task WaitThen(float seconds, UIComposePanel* panel) {
    co_await engine::WaitSeconds{seconds};
    panel->CallBack();
}

}  // namespace

// ---- compose animation ----

void UIComposePanel::Awake() { ComposeBtn = node()->Find("ComposeBtn"); }

void UIComposePanel::OnEnable() {
    // The wait ends with the panel: hidden early, no pop-up comes.
    wait_ = StartTask(WaitThen(kDelay, this));
}

// The form gets its own copy of the reward list, so a later change to rewardItems does not reach a
// pop-up already made.
void UIComposePanel::CallBack() {
    auto form = UIShowRewardsDataBase::New<ShowRuneReward>(std::make_shared<UIShowRewardsDataBase::Items>(rewardItems));
    // Captures nothing and looks the view up when the pop-up closes, so a view that is gone by
    // then is simply skipped.
    form->callBack = [] {
        if (auto* view = UIRuneController::Instance().view.Get()) view->OnCombineRewardClosed();
    };
    UIShowRewardsController::Instance().ShowForm(false);
}

void UIComposePanel::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<UIComposePanel>();
        });
}

// ---- the panel ----

void UIRuneView::BindMembers(Framework::UIBinder& b) {
    b.Bind(HandObj, "HandObj");
    b.Bind(cell, "cell");
    b.Bind(parent, "parent");
    b.Bind(CellBtn, "Combine/CellBtn");
    b.Bind(progress, "Combine/progress");
    b.Bind(progressText, "Combine/progressText");
    b.Bind(isGetObj, "Combine/isGetObj");
    b.Bind(ComposePanel, "ComposePanel");
}

void UIRuneView::SetViewToControl() {
    controller = &UIRuneController::Instance();
    // A handle and not a bare pointer, so that users can test whether the view still exists.
    controller->view = engine::Handle<UIRuneView>(this);
}

void UIRuneView::Awake() {
    UIBase::Awake();
    // Hidden from the start, because showing this panel is what starts its wait and the pop-up
    // after it.
    if (ComposePanel) ComposePanel->node()->SetActive(false);
    Framework::UIUtils::ButtonAddListener(CellBtn, [this] { OnCellBtnClick(); });
}

// An early return leaves made_ false, so the next Refresh tries again.
void UIRuneView::MakeCells() {
    controller->runeCells.clear();
    auto* model = controller->model.get();
    if (!model || !cell || !parent) return;
    int index = 0;
    for (const auto& [rune, state] : model->GetRuneDataDic()) {
        // The combined charm has no cell and feeds the bar instead. Skipping it before index is
        // advanced gives the other eight the places 0 to 7.
        if (rune == Rune::BaZhongFu) {
            SetData(state.Num, state.GetState);
            continue;
        }
        engine::Node* copy = engine::Node::Instantiate(*cell->node(), parent);
        copy->rect().anchoredPosition = CellPosition(index++);
        copy->SetActive(true);
        auto* c = copy->GetComponent<RuneCell>();
        if (!c) continue;
        controller->runeCells[rune] = engine::Handle<RuneCell>(c);
        c->rune = rune;
        c->SetData(model->GetRuneDefine(rune), state.GetState);
    }
    made_ = true;
}

// Before the cells exist this does nothing, and the first Refresh makes them.
void UIRuneView::OnEnable() {
    // Shown again inside its holder: the same refresh as a page opening.
    if (made_) Refresh();
}

void UIRuneView::Refresh() {
    // The cells are made at the first showing, once the panel stands in its holder.
    if (!made_) MakeCells();
    UpdateData();
    for (auto& [rune, handle] : controller->runeCells)
        if (auto* c = handle.Get()) c->UpdateData();
}

// Also looks up define, which UpdateData and the compose button depend on. Without a row the
// display stays as it was.
void UIRuneView::SetData(int count, bool isGet) {
    define = controller->model ? controller->model->GetRuneDefine(Rune::BaZhongFu) : nullptr;
    if (!define) return;
    if (progress) progress->SetFillAmount(RuneProgressFill(count, define->TargetNum));
    if (progressText) progressText->text = RuneProgressText(count, define->TargetNum);
    SetCompleteState(isGet);
}

void UIRuneView::SetCompleteState(bool isGet) {
    Show(isGetObj, isGet);
    if (CellBtn) CellBtn->node()->SetActive(!isGet);
}

void UIRuneView::UpdateData() {
    // Comes before the checks below, so the hand is kept right even when the model or the row is
    // missing.
    Show(HandObj, !engine::Prefs::HasKey(kHandKey));
    auto* model = controller->model.get();
    if (!model || !define) return;
    const RuneState& state = model->GetRuneData(Rune::BaZhongFu);
    if (progress) progress->SetFillAmount(RuneProgressFill(state.Num, define->TargetNum));
    if (progressText) progressText->text = RuneProgressText(state.Num, define->TargetNum);
    SetCompleteState(state.GetState);
    // During the animation the charm is complete but not yet claimed. A refresh at that time would
    // switch the button back on if this were not checked.
    const bool composing = ComposePanel && ComposePanel->node()->ActiveSelf();
    if (CellBtn) CellBtn->SetInteractable(state.Num >= define->TargetNum && !state.GetState && !composing);
}

void UIRuneView::OnCellBtnClick() {
    // A panel that is already showing means a compose is running, so a further tap is dropped.
    if (!define || !ComposePanel || ComposePanel->node()->ActiveSelf()) return;
    SDKTool::OnFunctionClicked(43);
    // One compose at a time: the button stays off until the pop-up has been closed.
    if (CellBtn) CellBtn->SetInteractable(false);
    // CallBack reads this list when the wait is over.
    ComposePanel->rewardItems = define->RewardItem;
    ComposePanel->node()->SetActive(true);
    Framework::UIHooks::PlayShortSound("sound_Eight_2");
}

// The claim is made here and not at the tap, so an animation cut short leaves the charm unclaimed
// and it can be composed again.
void UIRuneView::OnCombineRewardClosed() {
    if (ComposePanel) ComposePanel->node()->SetActive(false);
    if (controller->model) controller->model->SetGetState(Rune::BaZhongFu);
    SetCompleteState(true);
    controller->RefreshCombineDotState();
}

void UIRuneView::ShowHDRune(const engine::Sprite& sprite) {
    // Keeps a copy of the sprite until CloseHDRune lets it go.
    _assetRequest = sprite;
    SDKTool::OnFunctionClicked(41);
    Framework::UIManager::Instance().ShowUIForms<Rune_HDView>(sprite);
}

void UIRuneView::CloseHDRune() { _assetRequest.reset(); }

}  // namespace Game
