#pragma once
// Makes the guide window and its mask instantiable from templates ("TutorialView", "GuideMask"),
// and puts the guide into the game: its windows, and its controller's Init as the first of the
// feature controllers of game-logic start.
//
//   Game::RegisterTutorial();   // once, before the start-up scenes run
namespace Game {

void RegisterTutorialWindows();
void RegisterTutorial();

}  // namespace Game
