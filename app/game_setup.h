#pragma once
// What the game executable does before its first frame: every feature's install (features.h),
// analytics and crash reports, then the start-up scenes from the logo on.
namespace Game {

void StartGame();

}  // namespace Game
