#pragma once
// Puts the policies into the game: the window and its cells, the controller's step of the
// start-up list, and the guide's way to the window's secret-shop button.
namespace Game {

void InstallPolicies();

}  // namespace Game
