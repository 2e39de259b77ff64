#pragma once
// Puts the village into the game: its steps of the start-up list (BackGroundController's
// BackgroundInit 8th, BuildingController's Init 9th), its two start-up windows (the village map,
// then the arrows), its window classes, the game's committee level, what the player services'
// windows ask of the village, and the guide's targets and actions on the village map.
namespace Game {

void InstallVillage();

}  // namespace Game
