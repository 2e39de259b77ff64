#pragma once
// Puts the beauty contest into the game: its start-up step, its windows and components, and what
// the menu, the shared dialogs, the guide and the debug panel ask of it.
namespace Game {

void InstallBeautyContest();

}  // namespace Game
