#pragma once
// Puts the daily activities into the game: the lucky draw, the timed gift packs, the sign-in, the egg
// and the secret shop, each with its windows, its controller's place in the start-up list and the
// slots it fills.
namespace Game {

void InstallLuckyDraw();
void InstallGiftPacks();
void InstallSignIn();
void InstallEgg();
void InstallSecretShop();
// All of the above.
void InstallDaily();

}  // namespace Game
