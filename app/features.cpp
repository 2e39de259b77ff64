#include "app/features.h"

#include "framework/framework_install.h"
#include "player/player_install.h"
#include "player/tutorial/tutorial_components.h"
#include "village/village_startup.h"

namespace Game {

void InstallAllFeatures() {
    Framework::InstallFramework();
    InstallPlayer();
    InstallTutorial();
    InstallVillage();
}

}  // namespace Game
