#include "player/player_hooks.h"

#include <string>

#include "framework/ui/ui_hooks.h"

namespace Game {

PlayerHooks& PlayerHooks::Current() { return Framework::HookTable<PlayerHooks>(); }

void PlayerHooks::PlayShort(std::string_view name) { Framework::UIHooks::PlayShortSound(std::string(name)); }

}  // namespace Game
