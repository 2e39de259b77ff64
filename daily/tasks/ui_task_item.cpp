/*
 * Draws one task row in a list cell and carries out its claim. InitTaskItem points the cell at a
 * row and fills the parts; a tap then goes through GetRewards, which locks the row, counts the
 * charm and pays, and on to SetBtnState, which books the claim with the controller and takes the
 * row off the badge. Because the cell holds its row weakly, both claim steps lock the pointer
 * afresh and stop if the row is gone.
 */
#include "daily/tasks/ui_task_item.h"

#include <cmath>

#include "config/config_helper.h"
#include "daily/tasks/task_controller.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/fx_manager.h"
#include "framework/system_control.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_utils.h"
#include "player/reddot/red_dot_controller.h"
#include "player/service_hooks.h"
#include "player/stage_property_system.h"
#include "supervisors/charms/rune_reports.h"

namespace Game {
namespace {

// The task charm: claimed rows count toward it, and once obtained it multiplies their rewards.
constexpr int kTaskCharm = 3;

// Whole values lose their decimals: 3.0 becomes "3", while 2.5 goes through %g and stays "2.5".
std::string Number(float v) {
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    char text[32];
    std::snprintf(text, sizeof(text), "%g", v);
    return text;
}

// Replaces the first {0} and the first {1}, each three characters long: "{0}/{1}" with 3 and 5
// gives "3/5". A placeholder the pattern lacks is skipped.
std::string Format(const std::string& pattern, const std::string& a, const std::string& b = {}) {
    std::string out = pattern;
    for (auto [key, value] : {std::pair<const char*, const std::string*>{"{0}", &a}, {"{1}", &b}})
        if (auto at = out.find(key); at != std::string::npos) out.replace(at, 3, *value);
    return out;
}

}  // namespace

void UITaskItem::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<UITaskItem>();
        });
}

// Called from both Awake and InitTaskItem, so the parts are bound whichever comes first; the flag
// makes later calls do nothing.
void UITaskItem::FindParts() {
    if (found_) return;
    found_ = true;
    Framework::UIBinder b(node(), kTypeName);
    b.Bind(icon, "icon");
    b.Bind(desc, "desc");
    b.Bind(progress, "progress");
    b.Bind(progressText, "progressText");
    b.Bind(myButton, "myButton");
    b.Bind(btnText, "myButton/btnText");
    b.Bind(txtRewardsNum, "txtRewardsNum");
    b.Bind(redPoint, "redPoint");
}

void UITaskItem::Awake() {
    FindParts();
    // The listener holds a handle and not a bare pointer, so a tap after the cell is destroyed
    // finds nothing.
    engine::Handle<UITaskItem> self(this);
    Framework::UIUtils::ButtonAddListener(myButton, [self] {
        if (auto* me = self.Get()) me->GetRewards();
    });
}

void UITaskItem::InitTaskItem(const std::shared_ptr<UITaskItemData>& row) {
    FindParts();
    data_ = row;
    if (!row) return;
    // Writes the cap into the row itself: 7 of 5 becomes 5 of 5, so bar and text agree. The row's
    // state does not change, because reaching the goal counts as finished just as passing it does.
    if (row->CurrentProgress() > row->TotalProgress) row->SetCurrentProgress(row->TotalProgress);
    if (icon && row->Sp) icon->sprite = *row->Sp;
    if (desc) desc->text = row->TaskDesc;
    if (progress) progress->SetFillAmount(row->TotalProgress > 0 ? row->CurrentProgress() / row->TotalProgress : 0);
    if (progressText)
        progressText->text = Format(Framework::Localization::Get("ProgressTip"), Number(row->CurrentProgress()),
                                    Number(row->TotalProgress));
    if (txtRewardsNum)
        txtRewardsNum->text =
            row->RewardList && !row->RewardList->empty() ? std::to_string(row->RewardList->front().ItemNumber) : "";
    ChangeButtonFlag(row->Flag);
    if (redPoint) redPoint->SetActive(row->BeGetStatus);
}

void UITaskItem::GetRewards() {
    // The shared pointer keeps the row alive to the end of the claim, even if the controller drops
    // its rows meanwhile.
    const auto held = data_.lock();
    auto* row = held.get();
    if (!row || row->Flag != Framework::MyButtonFlag::CanClick || row->IsSuccess()) return;
    // The row locks first: a second tap finds it claimed.
    row->Flag = Framework::MyButtonFlag::NotClick_Done;
    if (myButton) myButton->SetInteractable(false);
    ReportRune(kTaskCharm, 1);
    Framework::UIHooks::PlayShortSound("get_item_2");
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>(); wallet && row->RewardList) {
        if (RuneClaimed(kTaskCharm))
            wallet->AddItemMultiple(*row->RewardList, ClaimedRuneReward(kTaskCharm));
        else
            wallet->AddItem(*row->RewardList);
    }
    if (auto* fx = Framework::FXManager::Instance(); fx && row->RewardList && icon)
        fx->ShowRewardEffect(*row->RewardList, icon->node()->rect().WorldPosition());
    SetBtnState();
}

void UITaskItem::SetBtnState() {
    auto& control = UITaskController::Instance();
    auto row = data_.lock();
    if (!row) return;
    control.GetTaskItemRewards(*row);
    ChangeButtonFlag(Framework::MyButtonFlag::NotClick_Done);
    const auto& path = control.GetDailyTaskRedPointPath();
    if (!path.empty()) {
        auto& dots = RedDotController::Instance();
        // The test keeps the badge from going below zero when it is already empty.
        if (dots.GetValue(path) > 0) dots.AddValue(path, false, 1);
    }
    if (redPoint) redPoint->SetActive(false);
}

void UITaskItem::ChangeButtonFlag(Framework::MyButtonFlag flag) {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* look = t ? t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::TaskButton) : nullptr;
    const TolvaneConfig::AtlasStructure* picture = nullptr;
    std::string caption;
    switch (flag) {
        case Framework::MyButtonFlag::CanClick:
            picture = look ? &look->sprite_Arg0 : nullptr;
            caption = Framework::Localization::Get("ButtonState_CanClick");
            break;
        case Framework::MyButtonFlag::NotClick:
            picture = look ? &look->sprite_Arg1 : nullptr;
            caption = Framework::Localization::Get("ButtonState_NotClick");
            break;
        // A claimed row has a picture but no caption, so the button's text is emptied.
        case Framework::MyButtonFlag::NotClick_Done:
            picture = look ? &look->sprite_Arg2 : nullptr;
            break;
    }
    if (btnText) btnText->text = caption;
    if (!myButton) return;
    // Without a table row or a picture the sprite is null; the button still gets its new flag, and
    // the image is not resized.
    const engine::Sprite* sprite = picture ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(picture) : nullptr;
    myButton->ChangeButtonFlag(flag, sprite);
    if (auto* image = myButton->node()->GetComponent<engine::Image>(); image && sprite) image->SetNativeSize();
}

}  // namespace Game
