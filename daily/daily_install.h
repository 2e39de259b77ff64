#pragma once
// Puts the daily activities into the game: the lucky draw, the timed gift packs, the sign-in, the egg,
// the secret shop, and the daily and hidden tasks, each with its windows, its controller's place in
// the start-up list and the slots it fills.
namespace Game {

void InstallLuckyDraw();
void InstallGiftPacks();
void InstallSignIn();
void InstallEgg();
void InstallSecretShop();
// The daily tasks with the task-and-charm window, and the hidden tasks on the village map.
void InstallDailyTasks();
void InstallHiddenTasks();
// The friends' tower and the friends window (daily/tower/tower_install.cpp).
void InstallTower();
// All of the above.
void InstallDaily();

}  // namespace Game
