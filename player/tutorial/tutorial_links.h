#pragma once
// Connects the guide with the player services' own windows: the bottom menu's, the top bar's and
// the shared reward window's buttons become step targets, and the top bar, menu and village info reach the guide
// through their service slots. Run by InstallTutorial.
namespace Game {

void ConnectTutorialToPlayerWindows();

}  // namespace Game
