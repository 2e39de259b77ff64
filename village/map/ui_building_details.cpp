/*
 * Turns a building id and a level into the three requirement lines of a window and colours them by
 * whether the player meets them. Show hands both numbers to the UI manager as window arguments,
 * and Refresh reads them back, asks BuildingController for the costs and limits, and collects the
 * results in the static buildingUnlock before it writes any text. Because that record is shared,
 * its values are those of the latest Refresh.
 */
#include "village/map/ui_building_details.h"

#include <any>

#include "framework/localization.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/window_data.h"
#include "player/player_system.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/village_text.h"

namespace Game {

using TolvaneConfig::BuildingType;

void UIBuildingDetails::BindMembers(Framework::UIBinder& b) {
    b.Bind(closeBtn, "closeBtn");
    b.Bind(goldTxt, "goldTxt");
    b.Bind(gdpTxt, "gdpTxt");
    b.Bind(committeeTitleTxt, "committeeTitleTxt");
    b.Bind(committeeLimitTxt, "committeeLimitTxt");
}

void UIBuildingDetails::Awake() {
    UIBase::Awake();
    if (closeBtn) Framework::UIUtils::ButtonAddListener(closeBtn, [this] { CloseUIBase(); });
}

void UIBuildingDetails::Show(int buildId) { Framework::UIManager::Instance().ShowUIForms<UIBuildingDetails>(buildId); }

void UIBuildingDetails::Show(int buildId, int buildLevel) {
    Framework::UIManager::Instance().ShowUIForms<UIBuildingDetails>(buildId, buildLevel);
}

void UIBuildingDetails::SetViewToControl() { BuildingController::Instance().uiBuildingDetails = this; }

void UIBuildingDetails::OnClosing() {
    // Stops further taps from asking for another close while the window is going. Refresh makes
    // the button usable again, so a window that is shown again can be closed.
    if (closeBtn) closeBtn->SetInteractable(false);
}

void UIBuildingDetails::Refresh() {
    if (closeBtn) closeBtn->SetInteractable(true);
    // Reset first, because a window opened with an id alone brings no level and would otherwise
    // keep the one from the previous show.
    buildLevel = 1;
    if (const int* id = Framework::WindowArg<int>(data, kUIName, "data")) buildId = *id;
    if (const int* lv = Framework::WindowArg<int>(type, kUIName, "type")) buildLevel = *lv;
    auto& registry = BuildingController::Instance();
    const auto* row = registry.GetBuildingDefine(buildId);
    if (!row) return;
    auto& u = buildingUnlock;
    u.arg0 = registry.GetBuildCost(buildId, buildLevel);
    u.arg1 = registry.GetBuildLimitGdp(buildId, buildLevel);
    const int required = registry.GetBuildUpgradeLimit(buildId, buildLevel);
    u.arg3 = false;
    int current = 0;
    // The kind of building decides what gates it: the first three kinds compare the committee's
    // level with the required one, the committee compares the number of unlocked product
    // buildings. A missing committee model counts as level 0.
    switch (row->type) {
        case BuildingType::Product:
        case BuildingType::ECom:
        case BuildingType::Merchants:
            if (committeeTitleTxt) {
                committeeTitleTxt->text =
                    FormatText(Framework::Localization::Get("GovernmentCentre"), {"\\n", std::to_string(required)});
            }
            u.arg2 = registry.GetCommitteeNameLvByLv(required);
            current = registry.committeeModel ? registry.committeeModel->level : 0;
            break;
        case BuildingType::Committee:
            if (committeeTitleTxt) committeeTitleTxt->text = Framework::Localization::Get("BuildingUnlockLimit");
            u.arg2 = FormatText("{0}个", {std::to_string(required)});
            current = registry.GetCurUnlockPbNum();
            break;
        default:
            Framework::MyLog::LogError(" buildingType  ArgumentOutOfRangeException");
            return;
    }
    // Strictly less, so reaching the number is enough: with 3 required, 2 gives the warning colour
    // and 3 the normal one.
    u.arg3 = current < required;
    // Both colours are hex strings in the localization table; black and a red stand in when a
    // string does not parse.
    auto normal =
        engine::Color::FromHex(Framework::Localization::Get("TextNormalColor")).value_or(engine::Color::Black());
    auto warning =
        engine::Color::FromHex(Framework::Localization::Get("TextColor")).value_or(engine::Color{220, 40, 40, 255});
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    if (goldTxt) {
        // The amounts are kept as strings and go through TokenNum for display and comparison.
        // Holding exactly the price counts as enough, and without a player system the normal
        // colour is used.
        goldTxt->text = TokenNum(u.arg0).TokenCountText();
        goldTxt->color = player && player->GetGold() < TokenNum(u.arg0) ? warning : normal;
    }
    if (gdpTxt) {
        gdpTxt->text = TokenNum(u.arg1).TokenCountText();
        gdpTxt->color = player && player->GetGdp() < TokenNum(u.arg1) ? warning : normal;
    }
    if (committeeLimitTxt) {
        committeeLimitTxt->text = u.arg2;
        committeeLimitTxt->color = u.arg3 ? warning : normal;
    }
}

}  // namespace Game
