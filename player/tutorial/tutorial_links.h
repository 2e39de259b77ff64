#pragma once
// Connects the guide with the player services' own windows: the bottom menu's and the top bar's
// buttons become step targets, and the top bar, menu and village info reach the guide through
// their service slots. Run by TutorialController::Init.
namespace Game {

void ConnectTutorialToPlayerWindows();

}  // namespace Game
