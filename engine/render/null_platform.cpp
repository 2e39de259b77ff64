/*
 * Hands each posted event out once, in posting order, and answers from the values set.
 */
#include "engine/render/null_platform.h"

#include <utility>

namespace engine {

std::vector<PlatformEvent> NullPlatform::PollEvents() { return std::exchange(pending_, {}); }

RectF NullPlatform::SafeArea() const { return safeArea_.value_or(RectF{0, 0, size_.w, size_.h}); }

}  // namespace engine
