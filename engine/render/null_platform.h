#pragma once
// The headless platform: no window and no input of its own. Tests set its window size and
// safe area and post the events a player would cause.
#include <optional>

#include "engine/render/platform.h"

namespace engine {

class NullPlatform final : public Platform {
public:
    // The 9:16 reference size of the UI.
    static constexpr SizeF kDefaultSize{720, 1280};

    std::vector<PlatformEvent> PollEvents() override;
    SizeF WindowSize() const override { return size_; }
    // The whole window unless a safe area was set.
    RectF SafeArea() const override;

    void SetWindowSize(SizeF size) { size_ = size; }
    void SetSafeArea(std::optional<RectF> area) { safeArea_ = area; }
    void Post(const PlatformEvent& event) { pending_.push_back(event); }

private:
    SizeF size_ = kDefaultSize;
    std::optional<RectF> safeArea_;
    std::vector<PlatformEvent> pending_;
};

}  // namespace engine
