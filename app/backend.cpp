#include "app/backend.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/render/null_platform.h"
#include "engine/render/null_renderer.h"
#include "engine/sdk/rewarded_video.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_clipboard.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_renderer.h"

namespace Game {

Backend MakeBackend(bool headless, bool wantPictures) {
    Backend b;
    if (!headless) {
        // The window shows the game's Chinese name.
        if (auto window = engine::sdl::SdlPlatform::Create("我的村庄")) {
            if (auto renderer = engine::sdl::SdlRenderer::CreateForWindow(window->Window())) {
                b.platform = std::move(window);
                b.renderer = std::move(renderer);
                b.windowed = true;
                engine::Clipboard::Use(std::make_unique<engine::sdl::SdlClipboard>());
                // Sound on the desktop; without a sound device the game stays silent.
                if (auto audio = engine::sdl::SdlAudio::Create()) engine::Audio::SetBackend(std::move(audio));
                // Rewarded videos play as a full-screen overlay the player can watch or close.
                engine::sdk::RewardedVideo::SetOverlayEnabled(true);
                return b;
            }
        }
        engine::Log::Error("No window could be opened; running without one");
    }
    b.platform = std::make_unique<engine::NullPlatform>();
    if (wantPictures) b.renderer = engine::sdl::SdlRenderer::CreateHeadless();
    if (!b.renderer) b.renderer = std::make_unique<engine::NullRenderer>();
    return b;
}

}  // namespace Game
