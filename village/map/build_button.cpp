/*
 * Fills the build sign of a map slot from the building tables and hands its button the caller's
 * click action. SetInfo does the work and finds its widgets through Bind, so it does not depend on
 * what Awake found.
 */
#include "village/map/build_button.h"

#include "engine/core/node.h"
#include "framework/ui/ui_utils.h"
#include "player/token_num.h"
#include "village/building_controller.h"

namespace Game {

void BuildButton::Awake() { Bind(); }

// The sign's texts are its children, made after the sign itself when a template is built.
void BuildButton::Bind() {
    buildBtn = node()->GetComponent<Framework::MyButton>();
    auto text = [this](const char* name) -> engine::Text* {
        auto* n = node()->FindChild(name);
        return n ? n->GetComponent<engine::Text>() : nullptr;
    };
    buildNameTxt = text("buildNameTxt");
    costTxt = text("costTxt");
    limitGdpTxt = text("limitGdpTxt");
}

// For an unknown id only buildId changes; the texts and the button stay as they were. Price and
// GDP requirement are read for level 1.
void BuildButton::SetInfo(int id, std::function<void()> click) {
    // Looks the children up again, because those added after Awake would still be null here.
    Bind();
    auto& registry = BuildingController::Instance();
    buildId = id;
    const auto* row = registry.GetBuildingDefine(id);
    if (!row) return;
    buildingType = row->type;
    if (buildBtn) Framework::UIUtils::ButtonAddListener(buildBtn, std::move(click));
    if (buildNameTxt) buildNameTxt->text = row->buildName;
    if (costTxt) costTxt->text = TokenNum(registry.GetBuildCost(id, 1)).TokenCountText();
    if (isViewGdp && limitGdpTxt) limitGdpTxt->text = TokenNum(registry.GetBuildLimitGdp(id, 1)).TokenCountText();
}

void BuildButton::SetInteractable(bool on) {
    if (buildBtn) buildBtn->SetInteractable(on);
}

}  // namespace Game
