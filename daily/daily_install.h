#pragma once
// Puts the daily activities into the game: the lucky draw and the timed gift packs, each with
// its windows, its controller's place in the start-up list and the slots it fills.
namespace Game {

void InstallLuckyDraw();
void InstallGiftPacks();
// Both of the above.
void InstallDaily();

}  // namespace Game
