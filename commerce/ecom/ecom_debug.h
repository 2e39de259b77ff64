#pragma once
// The debug panel's e-commerce commands (only where the debug panel is built).
namespace Game {

void InstallEComDebugCommands();

}  // namespace Game
