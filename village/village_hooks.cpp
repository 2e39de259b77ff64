/*
 * Provides the shared hook table and compares the current audio clip with the main one.
 */
#include "village/village_hooks.h"

#include "framework/media/audio_manager.h"
#include "framework/ui/ui_hooks.h"

namespace Game {

VillageHooks& VillageHooks::Current() { return Framework::HookTable<VillageHooks>(); }

bool VillageHooks::IsMainMusicPlaying() {
    auto* audio = Framework::AudioManager::Instance();
    // The middle test keeps two null clips from matching.
    return audio && audio->GetCurClip() && audio->GetCurClip() == audio->GetMainAudioClip();
}

}  // namespace Game
