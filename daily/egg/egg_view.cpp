/*
 * Draws the egg or the hatched pig from the controller's model and passes taps on to the
 * controller. The view registers itself with EggController, which gives it both the model and the
 * name of the looping animation. UpdateUI redraws the whole widget and can be called repeatedly,
 * while PlayOnce lays a single animation over that state.
 */
#include "daily/egg/egg_view.h"

#include "daily/egg/egg_controller.h"
#include "framework/ui/ui_utils.h"

namespace Game {
namespace {

// Loops `animation` unless it already loops there (a redraw does not restart it).
void Loop(engine::Skeleton* s, const std::string& animation) {
    if (!s || !s->data() || !s->data()->FindAnimation(animation)) return;
    auto current = s->GetCurrent(0);
    // The loop flag is compared too: the same animation started by PlayOnce does not count and is
    // replaced by a looping one.
    if (current && current->animation() == animation && current->loop) return;
    s->SetAnimation(0, animation, true);
}

}  // namespace

void EggView::BindMembers(Framework::UIBinder& b) {
    b.Bind(MyBtn, "MyBtn");
    b.Bind(LockObj, "MyBtn/LockObj");
    b.Bind(UnlockObj, "MyBtn/UnlockObj");
    b.Bind(ProssImg, "MyBtn/LockObj/ProssBg/ProssImg");
    b.Bind(ProssText, "MyBtn/LockObj/ProssText");
    b.Bind(dayTxt, "MyBtn/LockObj/dayTxt");
    b.Bind(redDot, "MyBtn/redDot");
    b.Bind(eggSkeleton, "MyBtn/LockObj/eggSkeleton");
    b.Bind(pigSpine, "MyBtn/UnlockObj/pigSpine");
}

void EggView::SetViewToControl() { EggController::Instance().view = engine::Handle<EggView>(this); }

void EggView::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(MyBtn, [] { EggController::Instance().OnBtnClick(); });
}

void EggView::OnDestroy() {
    // Clears the handle only while it still points here, so a view that registered later stays
    // connected.
    if (EggController::HasInstance() && EggController::Instance().view.Get() == this)
        EggController::Instance().view = {};
}

void EggView::UpdateUI() {
    if (!EggController::HasInstance()) return;
    const auto& model = EggController::Instance().model;
    const auto& d = model.eggData;
    LockObj->SetActive(!d.ishatch);
    UnlockObj->SetActive(d.ishatch);
    redDot->node()->SetActive(model.RedDot());
    const std::string state = EggController::Instance().StateAnimation();
    if (d.ishatch) {
        Loop(pigSpine, state);
        // The texts, bar and skin below sit under LockObj, which is hidden once the pig is out.
        return;
    }
    ChangeSkins();
    Loop(eggSkeleton, state);
    dayTxt->text = EggModel::DayLabel(d.hatchCount);
    ProssText->text = model.ProgressText();
    ProssImg->SetFillAmount(model.ProgressFill());
}

}  // namespace Game

namespace Game {

void EggView::ChangeSkins() {
    if (!eggSkeleton || !EggController::HasInstance()) return;
    const std::string skin = EggModel::SkinName(EggController::Instance().model.eggData.hatchCount);
    // Leaving early keeps a plain redraw from resetting the slots in the middle of an animation.
    if (eggSkeleton->skin().name == skin) return;
    const engine::SkeletonSkin* held = eggSkeleton->data() ? eggSkeleton->data()->FindSkin(skin) : nullptr;
    // A skin missing from the skeleton data leaves the current one in place.
    if (!held) return;
    eggSkeleton->SetSkin(engine::SkeletonSkin{skin, held->attachments});
    eggSkeleton->SetSlotsToSetupPose();
}

// Call it after UpdateUI rather than before: Loop replaces a non-looping animation on track 0,
// which would cut this one short. An animation the skeleton lacks changes nothing.
void EggView::PlayOnce(const std::string& animation) {
    const bool hatched = EggController::HasInstance() && EggController::Instance().model.eggData.ishatch;
    engine::Skeleton* s = hatched ? pigSpine : eggSkeleton;
    if (!s || !s->data() || !s->data()->FindAnimation(animation)) return;
    s->SetAnimation(0, animation, false);
    s->AddAnimation(0, "idle", true);
}

}  // namespace Game
