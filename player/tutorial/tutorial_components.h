#pragma once
// Makes the guide window and its mask instantiable from templates ("TutorialView", "GuideMask").
namespace Game {

void RegisterTutorialWindows();

}  // namespace Game
