/*
 * Registers the village map's windows and its small components under the type names that templates
 * use. Each factory gets the node being built and the template's JSON, adds its component to that
 * node, copies in the fields it reads and returns the component. The shared UI components are
 * registered first.
 */
#include "village/map/village_windows.h"

#include "engine/json/json.h"
#include "framework/ui/ui_components.h"
#include "village/map/back_ground_move.h"
#include "village/map/build_button.h"
#include "village/map/progress_update.h"
#include "village/map/ui_arrow.h"
#include "village/map/ui_back_ground.h"
#include "village/map/ui_building_details.h"
#include "village/map/ui_committee.h"
#include "village/map/ui_product_building.h"

namespace Game {

void RegisterVillageWindows() {
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UIBackGround>();
    Framework::RegisterWindow<UIArrow>();
    Framework::RegisterWindow<UIProductBuilding>();
    Framework::RegisterWindow<UICommittee>();
    Framework::RegisterWindow<UIBuildingDetails>();
    engine::ComponentTypes::Register(
        "BuildButton", [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* b = n.AddComponent<BuildButton>();
            // A template without this key gets false.
            b->isViewGdp = engine::tmpl::ReadBool(j, "isViewGdp", false);
            return b;
        });
    engine::ComponentTypes::Register(
        "ProgressUpdate", [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* p = n.AddComponent<ProgressUpdate>();
            // The component's current colour is passed as the fallback, so a template that leaves
            // a colour out keeps the default that ProgressUpdate sets itself.
            p->normalColor = engine::tmpl::ReadColor(j, "normalColor", p->normalColor);
            p->accelerateColor = engine::tmpl::ReadColor(j, "accelerateColor", p->accelerateColor);
            return p;
        });
    engine::ComponentTypes::Register(
        "BackGroundMove", [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<BackGroundMove>();
        });
}

}  // namespace Game
