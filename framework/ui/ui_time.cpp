/*
 * Drives a countdown display whose caller supplies the fraction, the number and the moment of the
 * warning; nothing here counts time itself.
 */
#include "framework/ui/ui_time.h"

#include <string>

#include "engine/core/node.h"

namespace Framework {

void UITime::Paint(engine::Color c) {
    if (baseImage) baseImage->color = c;
    if (progressImage) progressImage->color = c;
}

void UITime::InitTime(int time) {
    if (secondsTxt) secondsTxt->text = std::to_string(time);
}

void UITime::RefreshTime(float fillValue, int time, bool change) {
    if (progressImage) progressImage->SetFillAmount(fillValue);
    InitTime(time);
    if (change && !_isChange) ChangeLeftTime();
}

// Latched by _isChange until the next OnEnable: RefreshTime(0.3f, 3, true) recolours and triggers,
// and a following RefreshTime(0.2f, 2, true) only updates fill and text.
void UITime::ChangeLeftTime() {
    if (_isChange) return;
    _isChange = true;
    Paint(limitColor);
    if (animator) animator->SetTrigger("Change");
}

void UITime::OnEnable() {
    _isChange = false;
    if (progressImage) progressImage->SetFillAmount(1);
    Paint(normalColor);
}

void UITime::OnDisable() {
    engine::Node* target = rectTransform ? rectTransform : node();
    target->rect().localScale = {1, 1};
}

}  // namespace Framework
