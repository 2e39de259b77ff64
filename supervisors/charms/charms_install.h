#pragma once
// Puts the charms into the game: the controller's start-up step (sixth), the charm panel and the
// picture window, and the reports of the features built before the charms.
namespace Game {

void InstallCharms();

}  // namespace Game
