#include "village/village_hooks.h"

#include "framework/media/audio_manager.h"
#include "framework/ui/ui_hooks.h"

namespace Game {

VillageHooks& VillageHooks::Current() { return Framework::HookTable<VillageHooks>(); }

void VillageHooks::PlayShort(std::string_view name) { Framework::UIHooks::PlayShortSound(std::string(name)); }

bool VillageHooks::IsMainMusicPlaying() {
    auto* audio = Framework::AudioManager::Instance();
    return audio && audio->GetCurClip() && audio->GetCurClip() == audio->GetMainAudioClip();
}

}  // namespace Game
