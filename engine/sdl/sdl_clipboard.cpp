/*
 * Passes text to and from SDL's clipboard; a failed write is only logged, and SDL's returned
 * string is copied before SDL_free releases it.
 */
#include "engine/sdl/sdl_clipboard.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace engine::sdl {

void SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Error(std::string("Clipboard: ") + SDL_GetError());
}

std::string SdlClipboard::Text() const {
    char* raw = SDL_GetClipboardText();
    std::string text = raw ? raw : "";
    SDL_free(raw);
    return text;
}

}  // namespace engine::sdl
