/*
 * Enters the charm city in the registries of the framework, the menu, the guide and the debug
 * panel. Little of it runs at once: apart from the window registrations, what is handed over are
 * Init functions and lambdas called later. The lambdas look up their controller when they are
 * called, and the guide's finders and the refill command first test that the controller and its
 * model exist, since they can be called before start-up has made them.
 */
#include "competitions/charm_city/charm_city_install.h"

#include "competitions/charm_city/charm_city_controller.h"
#include "competitions/charm_city/charm_city_hooks.h"
#include "competitions/charm_city/charm_city_rank_controller.h"
#include "competitions/charm_city/ui_charm_city.h"
#include "competitions/charm_city/ui_charm_city_integral_rank.h"
#include "competitions/charm_city/ui_charm_city_rank.h"
#include "engine/core/node.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_components.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/ui_services.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "engine/core/task.h"
#include "framework/message.h"
#include "player/gm/gm_services.h"
#include "player/net/http_system.h"
#include "player/net/server_port.h"
#endif

namespace Game {

namespace {

// Null for a null node as well as for a node without a button, so callers can pass on whatever a
// handle gives.
Framework::MyButton* ButtonOf(engine::Node* node) { return node ? node->GetComponent<Framework::MyButton>() : nullptr; }

}  // namespace

void InstallCharmCity() {
    using Framework::StartupController;
    using Framework::StartupSteps;
    // A named object, so that it lasts until the function returns; an unnamed temporary would be
    // gone before the first registration below.
    Framework::Installing installing(Framework::Owner::CharmCity);
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UICharmCity>();
    Framework::RegisterWindow<UICharmCityMask>();
    Framework::RegisterWindow<UICharmCityIntegralRank>();
    RegisterCharmCityRankWindow();
    // Charm 7 counts the arena's wins; once claimed, its reward raises the season's rewards.
    StartupSteps::SetController<CharmCityController>(StartupController::CharmCityController,
                                                     &CharmCityController::Init);
    // This Init creates rankModel, so until it has run the arena finder below answers null.
    StartupSteps::SetController<CharmCityRankController>(StartupController::CharmCityRankController,
                                                         &CharmCityRankController::Init);
    StartupSteps::SetController<CharmCityIntegralRankController>(StartupController::CharmCityIntegralRankController,
                                                                 &CharmCityIntegralRankController::Init);
    // The instance is fetched inside the lambda, on the call, so installing does not need the
    // controller yet.
    UIServices::Current().CharmCityRewardsRequest = [] { CharmCityController::Instance().RewardsRequest(); };

    // The guide's charm-city steps: a stage row's challenge button (-1: the last row bound) and
    // the first opponent's PK button.
    TutorialSteps::SetFinder(TutorialTarget::CharmCityStages, [](std::string_view, int index) -> Framework::MyButton* {
        if (!CharmCityController::HasInstance() || !CharmCityController::Instance().charmCityModel) return nullptr;
        const auto& rows = CharmCityController::Instance().charmCityModel->stageItemLst;
        if (rows.empty()) return nullptr;
        // A given index is taken as it is, without the visibility test of the search below. With 5
        // rows, 4 gives the last row's button and 5 gives null.
        if (index >= 0)
            return index < static_cast<int>(rows.size()) ? ButtonOf(rows[static_cast<std::size_t>(index)].Get())
                                                         : nullptr;
        // The last item the list shows with its challenge: a recycled row or a stage the player
        // cannot challenge yet has no button to press.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (Framework::MyButton* b = ButtonOf(it->Get()); b && b->node()->ActiveInHierarchy()) return b;
        // No bound row has a visible button at the moment.
        return nullptr;
    });
    TutorialSteps::SetFinder(TutorialTarget::CharmCityArena, [](std::string_view, int index) -> Framework::MyButton* {
        if (!CharmCityRankController::HasInstance() || !CharmCityRankController::Instance().rankModel) return nullptr;
        const auto& rows = CharmCityRankController::Instance().rankModel->CharmCityPlayers;
        // Any negative index means the first opponent. The range test below also covers an empty
        // list, as 0 is then already too large.
        const int at = index < 0 ? 0 : index;
        if (at >= static_cast<int>(rows.size())) return nullptr;
        engine::Node* row = rows[static_cast<std::size_t>(at)].Get();
        return row ? ButtonOf(row->Find("pkBtn")) : nullptr;
    });

#ifdef VILLAGE_DEBUG_PANEL
    auto& gm = Framework::GM::GMServices::Current();
    // Uses the ordinary refill request, so its reply also fetches the counts and then the opponent
    // list again.
    gm.charmCityRefill = [] {
        if (CharmCityRankController::HasInstance() && CharmCityRankController::Instance().rankModel)
            CharmCityRankController::Instance().AddChallengeNumRequest();
    };
    gm.charmCityMoveClock = [](int minutes) {
        // The clock is moved forward only; zero and negative minutes send nothing.
        if (minutes <= 0) return;
        // The season's own address with the debug suffix; a server without the debug clock says no.
        const std::string address = ServerPort::Address(TolvaneConfig::RequestType::CharmCityState);
        // Keeps the address up to and including its first slash: "a/b" with 30 minutes becomes
        // "a/debugClock?minutes=30". Without a slash, find gives npos, npos + 1 wraps to 0, and
        // nothing is kept in front.
        const std::string debug =
            address.substr(0, address.find('/') + 1) + "debugClock?minutes=" + std::to_string(minutes);
        // The reply comes after this lambda has returned, so minutes is captured by value.
        engine::Jobs::Start(HttpSystem::Instance().Put(debug, "\"\"", true, [minutes](const auto& reply) {
            if (reply) Framework::Message::Push("魅力城市时钟前进" + std::to_string(minutes) + "分钟");
        }));
    };
#endif
}

}  // namespace Game
