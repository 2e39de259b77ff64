#pragma once
// Puts the e-commerce building into the game: its model for the village, its windows, the guide's
// targets in them and the debug panel's commands.
namespace Game {

void InstallECom();

}  // namespace Game
