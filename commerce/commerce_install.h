#pragma once
// Puts the commerce into the game: the business hub and the buildings whose pages it hosts, each
// with its windows, its controller's place in the start-up list and the slots it fills.
namespace Game {

// The business hub page and its tabs.
void InstallBusinessHub();
// All of the above.
void InstallCommerce();

}  // namespace Game
