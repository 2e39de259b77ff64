#pragma once
// Makes the player services' windows and badges readable from templates (once).
namespace Game {

void RegisterPlayerWindows();

}  // namespace Game
