/*
 * Owns the one clipboard in use and creates the in-memory one on first use if none was set.
 */
#include "engine/render/clipboard.h"

#include "engine/core/reset.h"

namespace engine {
namespace {

std::unique_ptr<Clipboard>& Slot() {
    static std::unique_ptr<Clipboard> clipboard;
    return clipboard;
}

}  // namespace

Clipboard& Clipboard::Current() {
    auto& slot = Slot();
    if (!slot) Use(nullptr);
    return *slot;
}

void Clipboard::Use(std::unique_ptr<Clipboard> clipboard) {
    Resets::Register(&Slot(), [] { Slot().reset(); });
    // The previous clipboard is destroyed here, so references to it from Current end.
    Slot() = clipboard ? std::move(clipboard) : std::make_unique<MemoryClipboard>();
}

}  // namespace engine
