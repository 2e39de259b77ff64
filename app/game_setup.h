#pragma once
// What the game executable registers before its first frame: the services of the later
// subsystems that start-up calls (core systems by class name, the game-server client, the day
// change), then the start-up scenes from the logo on.
namespace Game {

void StartGame();

}  // namespace Game
