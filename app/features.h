#pragma once
// The features of the game, in their order: each library's install function registers its
// windows, start-up steps and systems and fills the slots it owns. The game's set-up and the
// tests that need the whole game (the templates, the wiring) run this one list; a new feature
// adds its line here.
namespace Game {

void InstallAllFeatures();

}  // namespace Game
