/*
 * Fills the debug panel's e-commerce slots with commands that act on the controller's current
 * model. Each looks the model up when it runs, not at install, and returns false if there is none,
 * so the slots can be filled before the building exists.
 */
#include "commerce/ecom/ecom_debug.h"

#ifdef VILLAGE_DEBUG_PANEL
#include "commerce/ecom/ecom_controller.h"
#include "framework/system_control.h"
#include "player/gm/gm_services.h"
#include "player/stage_property_system.h"

namespace Game {

void InstallEComDebugCommands() {
    auto& gm = Framework::GM::GMServices::Current();
    gm.ecomRedrawOffers = [] {
        auto* model = EComController::HasInstance() ? EComController::Instance().ecomModel.get() : nullptr;
        if (!model) return false;
        model->ResetRandomSpecList();
        model->RandomSpec(false, false);
        return true;
    };
    gm.ecomGrantSpecialties = [](int amount) {
        auto* model = EComController::HasInstance() ? EComController::Instance().ecomModel.get() : nullptr;
        auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
        if (!model || !wallet || amount <= 0) return false;
        model->ResetRandomSpecList();
        // Walks the list as it stands after the reset: an amount of 5 makes one AddItem call of 5
        // for each entry, so an id listed twice is added twice.
        for (int id : model->RandomSpecialtyList) wallet->AddItem(id, amount);
        EComController::Instance().RefreshWhView();
        return true;
    };
    gm.ecomClearWarehouse = [] {
        auto* model = EComController::HasInstance() ? EComController::Instance().ecomModel.get() : nullptr;
        if (!model) return false;
        model->ResetWhSpec();
        // The model does not redraw here by itself, so the view is refreshed after the reset.
        EComController::Instance().RefreshWhView();
        return true;
    };
}

}  // namespace Game
#endif
