#pragma once
// Makes the village's windows, views and widgets instantiable from their templates (once).
namespace Game {

void RegisterVillageWindows();

}  // namespace Game
