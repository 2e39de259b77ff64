#pragma once
// Puts the story into the game: the plot dialogue window's template reader, the plots' place in
// the start-up list, what the reward pop-up and the top bar ask of the story, and the guide's
// story opening.
namespace Game {

void InstallPlots();

}  // namespace Game
