#pragma once
// Connects the guide with the village map: the build slots, the product-building views and the
// committee become step targets, and the guide's map scrolls move the village. The village's
// reports back (the smoke's end, the guided scroll's end) go through the tutorial's state-machine
// slot. Run by InstallVillage.
namespace Game {

void ConnectTutorialToVillage();

}  // namespace Game
