#pragma once
// Puts the GDP duel into the game: its window's template reader and its controller's place in
// the start-up list.
namespace Game {

void InstallDuel();

}  // namespace Game
