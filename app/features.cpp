/*
 * Runs the install functions of the framework, the player, the village, commerce and the
 * competitions in one fixed sequence. The calls run strictly in the written order and hand nothing
 * to one another here, so whatever an install registers is in place before the next one starts.
 * Moving a line therefore changes what the later installs find already registered.
 */
#include "app/features.h"

#include "commerce/commerce_install.h"
#include "competitions/beauty/beauty_install.h"
#include "competitions/charm_city/charm_city_install.h"
#include "competitions/duel/duel_install.h"
#include "competitions/pve/pve_install.h"
#include "competitions/story/plots_startup.h"
#include "daily/daily_install.h"
#include "framework/framework_install.h"
#include "player/player_install.h"
#include "player/tutorial/tutorial_components.h"
#include "supervisors/charms/charms_install.h"
#include "supervisors/supervisors_install.h"
#include "talk/talk_startup.h"
#include "village/island/island_install.h"
#include "village/policy/policy_install.h"
#include "village/scene_unlock_talk_controller.h"
#include "village/village_startup.h"

namespace Game {

void InstallAllFeatures() {
    Framework::InstallFramework();
    InstallPlayer();
    InstallTutorial();
    InstallVillage();
    InstallIsland();
    InstallPolicies();
    InstallMilestoneTalks();
    InstallTalk();
    InstallSupervisors();
    InstallCharms();
    InstallCommerce();
    InstallDuel();
    InstallPlots();
    InstallPVE();
    InstallDaily();
    InstallCharmCity();
    InstallBeautyContest();
}

}  // namespace Game
