#pragma once
// The desktop's clipboard through SDL (its video subsystem must be running: the window's).
#include "engine/render/clipboard.h"

namespace engine::sdl {

class SdlClipboard final : public Clipboard {
public:
    void SetText(const std::string& text) override;
    std::string Text() const override;
};

}  // namespace engine::sdl
