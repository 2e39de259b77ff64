#pragma once
// Puts the charm city into the game: the season, its leaderboard and its arena, with their
// windows, their controllers' places in the start-up list, the menu's charm-city slot, the
// guide's finders and the debug panel's commands.
namespace Game {

void InstallCharmCity();

}  // namespace Game
