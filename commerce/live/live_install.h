#pragma once

namespace Game {

// The live stream joins the game: its windows, the anchor read by the charm city, and its
// controller started with the e-commerce building's.
void InstallLive();

}  // namespace Game
