#pragma once
// Puts the village into the game: its steps of the start-up list (BackGroundController's
// BackgroundInit 8th, BuildingController's Init 9th), its two start-up windows (the village map,
// then the arrows), its window classes, and the player services' hook for product income.
namespace Game {

void RegisterVillage();

}  // namespace Game
