#pragma once
// Makes the debug panel's parts instantiable from its template ("GMTools", "FirstForm",
// "SecondForm", "ThirdForm"), and puts the panel into the game scene of a developer build: once
// the game has initialised (GameInitDone) the panel is made, hidden, on the fixed layer.
//
//   #ifdef VILLAGE_DEBUG_PANEL
//   Framework::GM::RegisterDebugPanel();   // once, before the start-up scenes run
//   #endif
namespace Framework::GM {

void RegisterGMComponents();
void RegisterDebugPanel();

}  // namespace Framework::GM
