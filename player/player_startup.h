#pragma once
// Puts the red-dot tree, the menu, the top bar and the village info into start-up: their
// controllers in their steps of the game-logic start list, the menu and the top bar in their
// window steps, and their windows and badges into the template readers.
namespace Game {

void RegisterPlayerStartup();

}  // namespace Game
