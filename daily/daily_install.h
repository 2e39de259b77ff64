#pragma once
// Puts the daily activities into the game: the lucky draw, the timed gift packs, the sign-in and the egg,
// each with its windows, its controller's place in the start-up list and the slots it fills.
namespace Game {

void InstallLuckyDraw();
void InstallGiftPacks();
void InstallSignIn();
void InstallEgg();
// The friends' tower and the friends window (daily/tower/tower_install.cpp).
void InstallTower();
// The copy to the system clipboard (the friends window's own id).
void InstallSystemClipboard();
// All of the above.
void InstallDaily();

}  // namespace Game
