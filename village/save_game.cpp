/*
 * Passes a save request to the game manager, if one exists.
 */
#include "village/save_game.h"

#include "framework/game_mgr.h"

namespace Game {

void SaveGame() {
    if (auto* mgr = Framework::GameMgr::Instance()) mgr->SaveDatas();
}

}  // namespace Game
