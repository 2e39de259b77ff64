#pragma once
// Puts the supervisors into the game: their two steps of the start-up list (the supervisor
// controller 13th, the detail controller 14th) and what the player services, the village and
// the debug panel ask of them.
namespace Game {

void InstallSupervisors();

}  // namespace Game
