/*
 * Registers the shared UI components and UIItem first and then four window types, so that one call
 * makes the whole group known to the UI framework.
 */
#include "framework/ui/ui_components.h"
#include "player/ads/ui_adufo.h"
#include "player/offline_revenue.h"
#include "player/rewards/ui_building_show_rewards.h"
#include "player/rewards/ui_item.h"
#include "player/rewards/ui_show_rewards_view.h"

namespace Game {

void RegisterRewardWindows() {
    Framework::RegisterUIComponents();
    UIItem::Register();
    Framework::RegisterWindow<UIShowRewardsView>();
    Framework::RegisterWindow<UIOfflineRevenue>();
    Framework::RegisterWindow<UIADUFOView>();
    Framework::RegisterWindow<UIShowRewardsFireworkView>();
}

}  // namespace Game
