#pragma once
// Saves the whole game at once (every save listener writes its document): after a founding, a
// committee rise and a product transformation.
namespace Game {

void SaveGame();

}  // namespace Game
