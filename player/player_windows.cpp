/*
 * Registers the shared UI components, the red-dot badges and then the player windows, including
 * those that RegisterPlayerStartup gives no opening step, such as the village name dialog.
 */
#include "player/player_windows.h"

#include "framework/ui/ui_components.h"
#include "player/reddot/reddot_ui.h"
#include "player/ui_menu.h"
#include "player/ui_top_info_view.h"
#include "player/ui_village_info_view.h"

namespace Game {

void RegisterPlayerWindows() {
    Framework::RegisterUIComponents();
    ReddotUI::Register();
    Framework::RegisterWindow<UIMenu>();
    Framework::RegisterWindow<UILoadingView>();
    Framework::RegisterWindow<UITopInfoView>();
    Framework::RegisterWindow<UIVillageInfoView>();
    Framework::RegisterWindow<UIVillageInfoChangeName>();
}

}  // namespace Game
