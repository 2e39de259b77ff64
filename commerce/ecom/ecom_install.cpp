/*
 * Connects e-commerce to the systems that reach it indirectly: the window registry, the village's
 * function buildings and the tutorial. The building entry supplies a factory, a window name and an
 * event to broadcast, and the tutorial gets finders that turn a member name and an index into a
 * button. The finders look up their windows at each call, so none has to exist at install time,
 * and a missing window gives a null button.
 */
#include "commerce/ecom/ecom_install.h"

#include <memory>

#include "commerce/ecom/ecom_building_model.h"
#include "commerce/ecom/ecom_controller.h"
#include "commerce/ecom/market_des_controller.h"
#include "commerce/ecom/ui_ecom.h"
#include "commerce/ecom/ui_market_des.h"
#include "commerce/ecom/ui_specialty_purchase.h"
#include "framework/event_center.h"
#include "framework/hook_slot.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_utils.h"
#include "player/tutorial/tutorial_steps.h"
#include "village/building_controller.h"
#include "village/function_buildings.h"
#include "village/map/ui_ecom_building.h"
#include "village/village_hooks.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "commerce/ecom/ecom_debug.h"
#endif

namespace Game {

void InstallECom() {
    // Lives until the function returns, so it spans every registration below, the debug commands
    // included.
    Framework::Installing installing(Framework::Owner::Commerce);
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UIEComBuilding>();
    Framework::RegisterWindow<UIECom>();
    Framework::RegisterWindow<UIMarketDes>();
    Framework::RegisterWindow<UISpecialtyPurchase>();
    // The village makes the building when it loads a save that has one and when it is founded.
    FunctionBuildings::Register(
        TolvaneConfig::BuildingType::ECom,
        {[](int buildId) -> std::unique_ptr<BuildingModel> { return std::make_unique<EComBuildingModel>(buildId); },
         std::string(UIEComBuilding::kUIName),
         [] { Framework::EventCenter::Broadcast(Framework::EventMsgType::EcomBuilding); }});
    // The guide's e-commerce steps: the building, the first offers, the live button and the
    // market description's confirm button.
    TutorialSteps::SetFinder(
        TutorialTarget::EComBuildingView, [](std::string_view member, int) -> Framework::MyButton* {
            // The handle gives the general building view, so the cast is needed to reach the
            // e-commerce buttons; it also turns an empty handle into null.
            auto* view = dynamic_cast<UIEComBuilding*>(BuildingController::Instance().uieComBuilding.Get());
            if (!view) return nullptr;
            // Any member name other than upgradeBtn falls back to the building's own button.
            return member == "upgradeBtn" ? view->upgradeBtn : view->ecomBuildingBtn;
        });
    TutorialSteps::SetFinder(TutorialTarget::UIECom, [](std::string_view member, int index) -> Framework::MyButton* {
        auto* panel = EComController::HasInstance() ? EComController::Instance().uieCom.Get() : nullptr;
        if (!panel) return nullptr;
        // Matched by name before the index is looked at, so the live button is found whatever
        // index comes with it.
        if (member == "openLiveBtn") return panel->openLiveBtn;
        // Other names select an offer by index, from 0 to kOffers - 1; the check has to come
        // before the cast, which would turn -1 into a huge position.
        if (index < 0 || index >= UIECom::kOffers) return nullptr;
        return panel->spcToggleList[static_cast<std::size_t>(index)].SpecBtn;
    });
    // The window offers the guide a single button, so the name and the index are ignored.
    TutorialSteps::SetFinder(TutorialTarget::UIMarketDes, [](std::string_view, int) -> Framework::MyButton* {
        auto* des = MarketDesController::HasInstance() ? MarketDesController::Instance()._uiMarketDes.Get() : nullptr;
        return des ? des->confirmBtn : nullptr;
    });
    TutorialSteps::SetAction(TutorialFeatureAction::SpecialtyShowTutorialHand, std::function<void()>([] {
                                 auto* window = EComController::HasInstance()
                                                    ? EComController::Instance().uiSpecialtyPurchase.Get()
                                                    : nullptr;
                                 // Only the hand depends on the window; the buttons are released
                                 // even when it is missing, so the guide does not keep them
                                 // blocked.
                                 if (window) window->ShowTutorialHand();
                                 // The hand points at the purchase, which the player then makes.
                                 Framework::UIUtils::TutorialAllowAllButtonClick();
                             }));
#ifdef VILLAGE_DEBUG_PANEL
    InstallEComDebugCommands();
#endif
}

}  // namespace Game
