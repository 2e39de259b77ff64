/*
 * Fills and runs one charm of the panel. SetData gives the cell its configuration row and
 * UpdateData redraws it from the model. A claim goes from OnCellBtnClick through the reward pop-up
 * to OnClaimRewardClosed, where the charm is marked as claimed. The rune field must be set before
 * UpdateData, since progress is looked up by it and not by the row.
 */
#include "supervisors/charms/rune_cell.h"

#include <algorithm>
#include <string>

#include "engine/core/prefs.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/asset_helpers.h"
#include "framework/media/atlas_mgr.h"
#include "framework/my_log.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "supervisors/charms/show_rune_reward.h"
#include "supervisors/charms/ui_rune_controller.h"
#include "supervisors/charms/ui_rune_view.h"

namespace Game {
namespace {

using Framework::Part;
using Framework::SetText;
using Framework::Show;

}  // namespace

std::string RuneProgressText(int num, int target) { return std::to_string(num) + " / " + std::to_string(target); }
// Held between 0 and 1: 3 of 4 gives 0.75, and 9 of 4 gives 1. A target of zero or less reads as
// full, which also avoids dividing by zero.
float RuneProgressFill(int num, int target) {
    return target > 0 ? std::clamp(static_cast<float>(num) / static_cast<float>(target), 0.0f, 1.0f) : 1.0f;
}

void RuneCell::FindParts() {
    engine::Node* root = node();
    AvaterBtn = Part<Framework::MyButton>(root, "AvaterBtn");
    Avater = Part<engine::Image>(root, "AvaterBtn/Avater");
    Name = Part<engine::Text>(root, "Name");
    ProgressText = Part<engine::Text>(root, "ProgressText");
    Desc = Part<engine::Text>(root, "Desc");
    Effe = Part<engine::Text>(root, "Effe");
    btnText = Part<engine::Text>(root, "CellBtn/btnText");
    ProgressSlider = Part<engine::Image>(root, "ProgressSlider");
    isGetImage = root->Find("isGetImage");
    CellBtn = Part<Framework::MyButton>(root, "CellBtn");
    reddot = root->Find("reddot");
}

void RuneCell::Awake() { Init(); }

void RuneCell::Init() {
    // Without this a second call would add the listeners again, and one tap could run its handler
    // twice.
    if (ready_) return;
    ready_ = true;
    FindParts();
    Framework::UIUtils::ButtonAddListener(AvaterBtn, [this] { OnAvaterBtnClick(); });
    Framework::UIUtils::ButtonAddListener(CellBtn, [this] { OnCellBtnClick(); });
    ChangeCellBtnState(false);
    // Borrowed from the controller, whose Init must have run first: a null taken here stays null,
    // and UpdateData then returns at once.
    model = UIRuneController::Instance().model.get();
}

void RuneCell::SetData(const TolvaneConfig::RuneDefine* row, bool isGet) {
    Init();
    define = row;
    if (!define) return;
    if (Avater)
        if (const auto* sprite = Framework::AtlasMgr::Instance().GetSpriteByItemID(define->ID))
            Framework::UIUtils::ChangeSpriteToImage(Avater, sprite);
    SetText(Name, define->Name);
    SetText(Desc, define->TargetExplain);
    SetText(Effe, define->RewardExplain);
    // UpdateData replaces this with the model's own state, so isGet lasts only when the cell has
    // no model.
    SetCompleteState(isGet);
    UpdateData();
}

void RuneCell::UpdateData() {
    if (!define || !model) return;
    const RuneState& state = model->GetRuneData(rune);
    if (ProgressSlider) ProgressSlider->SetFillAmount(RuneProgressFill(state.Num, define->TargetNum));
    SetText(ProgressText, RuneProgressText(state.Num, define->TargetNum));
    SetCompleteState(state.GetState);
    if (state.GetState) {
        ChangeCellBtnState(false);
    } else {
        // A redraw while the pop-up is up must not bring the button back, even though the target
        // is reached.
        ChangeCellBtnState(state.Num >= define->TargetNum && !claiming_);
    }
}

void RuneCell::ChangeCellBtnState(bool state) {
    if (CellBtn) CellBtn->node()->SetActive(state);
    Show(reddot, state);
}

void RuneCell::SetCompleteState(bool isGet) { Show(isGetImage, isGet); }

void RuneCell::OnAvaterBtnClick() {
    // Stored before the checks below, so the hand counts as used even when no picture can be
    // shown.
    engine::Prefs::SetInt(UIRuneView::kHandKey, 1);
    auto* view = UIRuneController::Instance().view.Get();
    if (view) Show(view->HandObj, false);
    if (!define) return;
    // The full-size picture is read only now, for as long as its window shows.
    auto sprite = Framework::PictureSprite(define->HD_Path);
    if (!sprite) {
        Framework::MyLog::LogError("八众符大图不存在 path:" + define->HD_Path);
        return;
    }
    if (view) view->ShowHDRune(*sprite);
}

void RuneCell::OnCellBtnClick() {
    if (!define || claiming_) return;
    // Set before the pop-up opens, so a second tap returns at the top until OnClaimRewardClosed
    // clears it.
    claiming_ = true;
    ChangeCellBtnState(false);
    auto form =
        UIShowRewardsDataBase::New<ShowRuneReward>(std::make_shared<UIShowRewardsDataBase::Items>(define->RewardItem));
    // The pop-up may outlast the cell, so its callback holds a handle instead of this and claims
    // nothing once the cell is gone.
    engine::Handle<RuneCell> self(this);
    form->callBack = [self] {
        if (auto* c = self.Get()) c->OnClaimRewardClosed();
    };
    UIShowRewardsController::Instance().ShowForm(false);
}

void RuneCell::OnClaimRewardClosed() {
    // Cleared before the checks, so an early return does not leave the cell refusing later taps.
    claiming_ = false;
    auto& controller = UIRuneController::Instance();
    // The model is asked again on closing: a charm it does not hold as claimable is neither marked
    // nor counted.
    if (!model || !model->GetRuneData(rune).isCanGet) return;
    // Each claim also reports 1 to the charm BaZhongFu, and the combine badge is checked after
    // that report.
    controller.SetRuneData(UIRuneModel::Rune::BaZhongFu, 1);
    controller.RefreshCombineDotState();
    if (auto* view = controller.view.Get()) view->UpdateData();
    model->SetGetState(rune);
    // Has to follow SetGetState: drawn before it, the cell would still offer the charm for
    // claiming.
    UpdateData();
}

// The factory ignores the template's values and links, because FindParts looks the parts up by
// name.
void RuneCell::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<RuneCell>();
        });
}

}  // namespace Game
