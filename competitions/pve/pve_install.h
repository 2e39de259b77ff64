#pragma once
// Puts the PVE map into the game: its window and point reader, its controller's place in the
// start-up list, the roster's dispatch answer, the guide's targets on the map and the debug
// panel's commands.
namespace Game {

void InstallPVE();

}  // namespace Game
