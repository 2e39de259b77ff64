#pragma once
// Puts the dialogue queue into the game: its window's template reader and its controller's place
// in the start-up list.
namespace Game {

void InstallTalk();

}  // namespace Game
