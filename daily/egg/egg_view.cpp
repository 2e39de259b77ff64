#include "daily/egg/egg_view.h"

#include "daily/egg/egg_controller.h"
#include "framework/ui/ui_utils.h"

namespace Game {

void EggView::BindMembers(Framework::UIBinder& b) {
    b.Bind(MyBtn, "MyBtn");
    b.Bind(LockObj, "MyBtn/LockObj");
    b.Bind(UnlockObj, "MyBtn/UnlockObj");
    b.Bind(ProssImg, "MyBtn/LockObj/ProssBg/ProssImg");
    b.Bind(ProssText, "MyBtn/LockObj/ProssText");
    b.Bind(dayTxt, "MyBtn/LockObj/dayTxt");
    b.Bind(redDot, "MyBtn/redDot");
}

void EggView::SetViewToControl() { EggController::Instance().view = engine::Handle<EggView>(this); }

void EggView::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(MyBtn, [] { EggController::Instance().OnBtnClick(); });
}

void EggView::OnDestroy() {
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
    if (d.ishatch) return;
    dayTxt->text = EggModel::DayLabel(d.hatchCount);
    ProssText->text = model.ProgressText();
    ProssImg->SetFillAmount(model.ProgressFill());
}

}  // namespace Game
