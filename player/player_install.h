#pragma once
// Puts the player services into the game: the core systems and the game-server client, the menu,
// top bar, village info, rewards, ads and offline revenue with their windows and start-up steps,
// and every slot the player services own (the wallet's grant and the reward cell for the shared
// dialogs, the top bar's counters for the reward flights, the day-change check, the analytics
// click report). Run by the game's install list after the framework.
namespace Game {

void InstallPlayer();

}  // namespace Game
