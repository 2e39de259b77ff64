#include "engine/render/draw_list.h"

#include <utility>

namespace engine {

void DrawList::FillRect(const RectF& rect, Color color) { commands_.emplace_back(FillRectCommand{rect, color}); }

void DrawList::Image(ImageCommand image) { commands_.emplace_back(std::move(image)); }

void DrawList::Text(TextCommand text) { commands_.emplace_back(std::move(text)); }

void DrawList::PushClip(const RectF& rect) { commands_.emplace_back(PushClipCommand{rect}); }

void DrawList::PopClip() { commands_.emplace_back(PopClipCommand{}); }

}  // namespace engine
