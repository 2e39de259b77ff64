#pragma once
// Puts the merchants into the game: the building's model on the village map, the merchants
// windows and the auction, the slots the merchants own and the guide's finders.
namespace Game {

void InstallMerchants();

}  // namespace Game
