#pragma once
// What a run without a window tells the terminal: that it runs headless and where its data and
// log are, then one status line a game minute (gold, GDP, diamonds, buildings, committee rank),
// so that a player at a bare terminal sees the village going on.
namespace Game {

// Prints the greeting now and the status line every minute of game time from here on.
void InstallHeadlessStatus();

}  // namespace Game
