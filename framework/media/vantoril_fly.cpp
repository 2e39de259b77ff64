#include "framework/media/vantoril_fly.h"

namespace Framework {

void VantorilFly::Start() {
    if (!rect) rect = node();
    rect->rect().anchoredPosition = startPos;
    // Owned by the decoration, so a destroyed one never flies again.
    _timer = TimerExtensions::AttachTimer(
        this, static_cast<float>(intervalFlightTime), [this] { Fly(); }, nullptr, true);
}

void VantorilFly::OnDestroy() {
    if (_tweener) _tweener->Kill();
}

void VantorilFly::Fly() {
    if (!rect) return;
    _tweener = engine::Tweens::AnchorMove(rect, endPos, flightTime);
    _tweener->OnComplete([this] {
        rect->rect().anchoredPosition = startPos;
        _tweener = nullptr;
    });
}

}  // namespace Framework
