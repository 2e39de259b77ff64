/*
 * Runs a looping fill bar from the game manager's per-frame list, joined in Start and left in
 * OnDestroy.
 */
#include "village/map/progress_update.h"

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "framework/game_mgr.h"

namespace Game {

void ProgressUpdate::Start() {
    if (!image) image = node()->GetComponent<engine::Image>();
    if (image) image->type = engine::Image::Type::Filled;
    AddUpdateEventListener();
    listening_ = true;
}

void ProgressUpdate::OnDestroy() {
    // If Start never ran, there is nothing to remove.
    if (!listening_) return;
    if (auto* mgr = Framework::GameMgr::Instance()) mgr->RemoveIOnUpdateListener(this);
    listening_ = false;
}

void ProgressUpdate::MyUpdate() {
    if (!image) return;
    if (speed >= 3) speed = 3;
    float fill = image->fillAmount() + speed * engine::Time::DeltaTime();
    // The overshoot is dropped: 0.99 plus a step of 0.03 restarts at 0, not 0.02.
    if (fill >= 1) fill = 0;
    image->SetFillAmount(fill);
}

void ProgressUpdate::SetImageColor(bool hasSupervisor) {
    if (image) image->color = hasSupervisor ? accelerateColor : normalColor;
}

}  // namespace Game
