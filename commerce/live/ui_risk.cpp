/*
 * Fills one strategy toggle and hands the strategy on to LiveController when it is turned on. Its
 * parts are looked up once, by whichever method needs them first, so the window can use the toggle
 * before its own Awake. Assignment redraws the example rate, while RefreshReduceValue changes the
 * anchor's bonus alone.
 */
#include "commerce/live/ui_risk.h"

#include "commerce/live/live_controller.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/float_tools.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "supervisors/supervisor.h"

namespace Game {
namespace {

using Framework::FloatTools;
using Framework::SetText;

engine::Text* TextAt(engine::Node* root, const char* path) {
    engine::Node* n = root->Find(path);
    return n ? n->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void UIRisk::FindParts() {
    if (found_) return;
    // The flag is set whatever the search finds, so a missing part stays null and is not looked
    // for again.
    found_ = true;
    riskToggle = node()->GetComponent<Framework::MyToggle>();
    riskDesTxt = TextAt(node(), "riskDesTxt");
    riskDegreeTxt = TextAt(node(), "riskDegreeTxt");
    reduceValueTxt = TextAt(node(), "reduceValueTxt");
    liftIncomeTxt = TextAt(node(), "liftIncomeTxt");
}

void UIRisk::Awake() {
    FindParts();
    if (riskToggle) Framework::UIUtils::ToggleAddListener(riskToggle, [this](bool on) { OnRiskToggleClicked(on); });
}

void UIRisk::Assignment() {
    FindParts();
    if (!LiveController::HasInstance()) return;
    auto& control = LiveController::Instance();
    const auto* row = control.GetRiskTemplateById(riskId);
    // An id without a row leaves the texts as they were.
    if (!row) return;
    SetText(riskDesTxt, row->Des);
    SetText(riskDegreeTxt, FloatTools::StandardizedPercentValue(control.RandomRiskDegree(riskId)));
    RefreshReduceValue();
    SetText(liftIncomeTxt, FloatTools::StandardizedPercentValue(row->IncreaseRevenue));
}

void UIRisk::RefreshReduceValue() {
    FindParts();
    const Supervisor* anchor = LiveController::HasInstance() ? LiveController::Instance().GetSupervisor() : nullptr;
    // With no anchor the bonus is shown as zero percent, still with its plus sign.
    SetText(reduceValueTxt, "+" + FloatTools::StandardizedPercentValue(anchor ? anchor->EComRisk() : 0.f));
}

void UIRisk::OnRiskToggleClicked(bool isOn) {
    // In an exclusive group, choosing one toggle also turns another off; reacting to both would
    // let the strategy being left overwrite the new one.
    if (!isOn) return;
    Framework::UIHooks::PlayShortSound("ui_btn");
    if (LiveController::HasInstance()) LiveController::Instance().ChangeRiskId(riskId);
}

void UIRisk::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* risk = n.AddComponent<UIRisk>();
            const int type = engine::tmpl::ReadInt(j, "riskType", 0);
            // A number outside 0 to 2 keeps the default, High.
            if (type >= 0 && type <= 2) risk->riskType = static_cast<RiskType>(type);
            return risk;
        });
}

}  // namespace Game
