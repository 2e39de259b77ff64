#pragma once
// Puts the framework's own parts into the game: its window classes and widgets for the template
// reader, the effects manager's start-up step, and the slots the framework fills for itself (the
// one short sound, the window music, the gray button sprite). Run first by the game's install list.
namespace Framework {

void InstallFramework();

}  // namespace Framework
