#pragma once
// Puts the island into the game: its window and components, its controller's place in the
// start-up list and the debug panel's unlock switch.
namespace Game {

void InstallIsland();

}  // namespace Game
