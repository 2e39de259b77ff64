#pragma once
// The audio device the sources play through: the null back end until the host installs another
// (the SDL_mixer one on the desktop). Install it before anything is loaded or played: clips keep
// the samples of the back end that decoded them, so changing it forgets every loaded clip.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class Audio {
public:
    // nullptr: back to the null back end.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();
    static bool HasRealBackend();
};

}  // namespace engine
