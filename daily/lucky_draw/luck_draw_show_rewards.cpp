/*
 * Opens the two-button pop-up, then adds the title and the forced-video switch once its View
 * exists.
 */
#include "daily/lucky_draw/luck_draw_show_rewards.h"

#include "player/ads/ads_switch_config.h"
#include "player/rewards/ui_show_rewards_view.h"

namespace Game {

void LuckDrawShowRewards::Show() {
    TwoButtonShowRewards::Show();
    if (!View) return;
    View->titles.SetTitleText(title);
    // Keeps the pop-up alive while the button holds the callback.
    auto self = shared_from_this();
    AdsSwitchConfig::SetLuckDrawForce(View->buttons.normalBtn_Gray, [this, self] { DoubleClickAction(); });
}

}  // namespace Game
