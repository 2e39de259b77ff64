#pragma once
// Makes the guide window and its mask instantiable from templates ("TutorialView", "GuideMask"),
// and puts the guide into the game: its windows, its controller's Init as the first of the
// feature controllers of game-logic start, the slots through which the framework, the services
// and the village reach the guide, and the targets of the player services' windows.
//
//   Game::InstallTutorial();   // once, by the game's install list, before the start-up scenes run
namespace Game {

void RegisterTutorialWindows();
void InstallTutorial();

}  // namespace Game
