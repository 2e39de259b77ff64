/*
 * Keeps the one installed back end and answers with a shared null one when there is none, so
 * callers need no null check.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/reset.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Clips go first, while the back end that made their samples still exists.
    AudioClips::Clear();
    Installed() = std::move(backend);
    Resets::Register(&Installed(), [] {
        AudioClips::Clear();
        Installed().reset();
    });
}

AudioBackend& Audio::Backend() {
    static NullAudioBackend null;
    auto& installed = Installed();
    return installed ? *installed : null;
}

bool Audio::HasRealBackend() { return Installed() != nullptr; }

}  // namespace engine
