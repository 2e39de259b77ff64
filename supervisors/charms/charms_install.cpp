/*
 * Registers the charms with the framework: the controller's Init as a start-up step, the component
 * types, the two windows, and the hooks through which other features report progress. The hooks
 * look up the controller when they are called, not when they are installed.
 */
#include "supervisors/charms/charms_install.h"

#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "supervisors/charms/rune_cell.h"
#include "supervisors/charms/rune_hd_view.h"
#include "supervisors/charms/rune_reports.h"
#include "supervisors/charms/ui_rune_controller.h"
#include "supervisors/charms/ui_rune_view.h"
#include "village/village_hooks.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "player/gm/gm_services.h"
#endif

namespace Game {

void InstallCharms() {
    // Lives until the function returns, so the registrations below all happen while it stands for
    // the Charms owner.
    Framework::Installing installing(Framework::Owner::Charms);
    Framework::StartupSteps::SetController<UIRuneController>(Framework::StartupController::UIRuneController,
                                                             &UIRuneController::Init);
    Framework::RegisterUIComponents();
    // Gives templates a factory for the cell under its type name, so it has to run before a
    // template holding cells is built.
    RuneCell::Register();
    UIComposePanel::Register();
    Framework::RegisterWindow<UIRuneView>();
    Framework::RegisterWindow<Rune_HDView>();

    // Building upgrades (charm 5) and the gift packs' ads (charm 2) report by the charm's value.
    VillageHooks::Current().SetRuneData = ReportRune;

#ifdef VILLAGE_DEBUG_PANEL
    // A number FromValue does not know is dropped, and before the controller's Init the call does
    // nothing.
    Framework::GM::GMServices::Current().setRuneData = [](int rune) {
        if (auto r = UIRuneModel::FromValue(rune)) UIRuneController::Instance().GM_SetRuneData(*r);
    };
#endif
}

}  // namespace Game
