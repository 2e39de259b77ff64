#include "player/player_install.h"

#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/system_control.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/sdk_tool.h"
#include "player/net/server_client.h"
#include "player/offline_revenue.h"
#include "player/player_hooks.h"
#include "player/player_startup.h"
#include "player/player_systems.h"
#include "player/rewards/ui_item.h"
#include "player/stage_property_system.h"
#include "player/time_system.h"
#include "player/ui_top_info_view.h"
#ifdef VILLAGE_DEBUG_PANEL
#include "player/gm/gm_components.h"
#endif

namespace Game {

void InstallPlayer() {
    Framework::Installing installing(Framework::Owner::Player);
    RegisterPlayerSystems();
    InstallServerClient();
    RegisterPlayerStartup();
#ifdef VILLAGE_DEBUG_PANEL
    Framework::GM::RegisterDebugPanel();
#endif
    Framework::StartupHooks::Get().newDayNotify = [] {
        if (auto* time = Framework::SystemControl::Get<TimeSystem>()) time->NewDayNotify();
    };
    auto& features = Framework::FeatureHooks::Get();
    // The reward flights aim at the top bar's counters and start once it is open.
    features.topBarTargets = [] {
        Framework::FeatureHooks::TopBarTargets targets;
        if (auto* bar = Framework::UIManager::Instance().FindLoaded<UITopInfoView>()) {
            auto nodeOf = [](auto* part) -> engine::Node* { return part ? part->node() : nullptr; };
            targets = {nodeOf(bar->goldImage), nodeOf(bar->diamondImage), nodeOf(bar->gdpImage),
                       nodeOf(bar->luckDrawBtn)};
        }
        return targets;
    };
    // The shared message box grants its rewards through the wallet.
    features.addItems = [](const std::vector<TolvaneConfig::RewardItem>& items) {
        if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddItem(items);
    };
    // The message box's reward cells and the flying gifts are drawn as the reward window's cells.
    features.itemSetReward = [](engine::Node* cell, const TolvaneConfig::RewardItem& item) {
        if (!cell) return;
        auto* ui = cell->GetComponent<UIItem>();
        if (!ui) {
            ui = cell->AddComponent<UIItem>();
            ui->Awake();  // finds the cell's parts even while the cell is still hidden
        }
        ui->ItemSetReward(item);
    };
    Framework::UIHooks::Get().functionClicked = [](int eventId, const std::string& adId, const std::string& state) {
        SDKTool::OnFunctionClicked(eventId, adId, state);
    };
    // The clock's saves register the moment of leaving through the offline-revenue model.
    PlayerHooks::Current().SetOffline = [] {
        if (!OfflineRevenueController::HasInstance() || !OfflineRevenueController::Instance().offlineRevenueModel)
            return false;
        OfflineRevenueController::Instance().offlineRevenueModel->SetOffline();
        return true;
    };
}

}  // namespace Game
