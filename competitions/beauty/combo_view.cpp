/*
 * Drives the row of gun buttons and the swap between the lower bar and the gun bar. Awake looks up
 * the parts and hands this view to the combo controller; Start then puts everything in its resting
 * state. A tap on a gun goes to the controller, while SetGunFire slides one bar out and the other
 * in, and the end of that slide starts the countdown and arms the left, right and fire buttons.
 * Those buttons share currentBeautyIndex, which picks the rival to aim at, to light and to shoot.
 */
#include "competitions/beauty/combo_view.h"

#include <string>

#include "competitions/beauty/beauty_ai.h"
#include "competitions/beauty/beauty_contest_controller.h"
#include "competitions/beauty/combo_controller.h"
#include "competitions/beauty/ui_beauty_contest_view.h"
#include "engine/anim/tween.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/prefs.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/timer.h"
#include "framework/ui/shake.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"

namespace Game {
namespace {

using Framework::Part;
using Framework::Show;

using Framework::UIUtils;

ComboController& Combo() { return ComboController::Instance(); }

}  // namespace

// guns, btnLight and targetCombos are parallel lists: one index means the same gun in all three,
// so they are cleared and filled together.
void UIComboView::FindParts() {
    engine::Node* r = node();
    comboCount = Part<engine::Text>(r, "comboCount");
    guns.clear();
    btnLight.clear();
    targetCombos.clear();
    // The numbering must have no gap, since the search stops at the first name not found: gun0,
    // gun1 and gun3 give two guns.
    for (int i = 0;; ++i) {
        engine::Node* gun = r->Find("guns/gun" + std::to_string(i));
        if (!gun) break;
        guns.push_back(gun->GetComponent<Framework::MyButton>());
        btnLight.push_back(gun->Find("light"));
        targetCombos.push_back(Part<engine::Text>(gun, "target"));
    }
    // The lower bar and the gun bar sit in the match window, next to the panel.
    engine::Node* window = r->parent();
    bottomPanel = window ? window->Find("bottomPanel") : nullptr;
    gunPanel = window ? window->Find("gunPanel") : nullptr;
    leftBtn = Part<Framework::MyButton>(gunPanel, "leftBtn");
    fireBtn = Part<Framework::MyButton>(gunPanel, "fireBtn");
    rightBtn = Part<Framework::MyButton>(gunPanel, "rightBtn");
    gunCountDownTime = Part<engine::Text>(gunPanel, "gunCountDownTime");
    spineRoot = gunPanel ? gunPanel->Find("spineRoot") : nullptr;
    banner = r->Find("banner");
    // The bars' places: shown where the template puts them, away 300 below.
    if (bottomPanel) {
        // With the bar at (0, 40) in the template, its away place becomes (0, -260).
        callMoveStart = bottomPanel->rect().anchoredPosition;
        callMoveEnd = callMoveStart + engine::Vec2{0, -300};
    }
    if (gunPanel) {
        // Read before ResetGunFire moves the bar to fireMoveStart. Looking the parts up again
        // after that would take the away place for the shown one.
        fireMoveEnd = gunPanel->rect().anchoredPosition;
        fireMoveStart = fireMoveEnd + engine::Vec2{0, -300};
    }
    // A missing spotlight is kept as a null entry, so that an index into this list still equals
    // the rival's slot.
    lightAnis.clear();
    for (int i = 0; i < UIBeautyContestView::kRivalSlots; ++i)
        lightAnis.push_back(window ? window->Find("rivals/rival" + std::to_string(i) + "/spotlight") : nullptr);
}

void UIComboView::Awake() {
    FindParts();
    Combo().comboView = engine::Handle<UIComboView>(this);
}

void UIComboView::Start() {
    for (int i = 0; i < static_cast<int>(guns.size()); ++i)
        UIUtils::ButtonAddListener(guns[i], [this, i] { OnGunClicked(i); });
    SetAllGunBtnFalse();
    RefreshComboCount(0, false);
    ResetGunFire();
    SetBanner(false);
    // With no levels loaded yet the targets keep their template text until SetComboTargetDisplay
    // is called.
    if (!Combo().strikeLevel.empty()) SetComboTargetDisplay(Combo().strikeLevel);
}

// Stops at the shorter list, so surplus guns keep their text and surplus levels are ignored.
void UIComboView::SetComboTargetDisplay(const std::vector<int>& strikeLevel) {
    for (std::size_t i = 0; i < targetCombos.size() && i < strikeLevel.size(); ++i)
        if (targetCombos[i]) targetCombos[i]->text = std::to_string(strikeLevel[i]);
}

void UIComboView::SetAllGunBtnFalse() {
    for (int i = 0; i < static_cast<int>(guns.size()); ++i) {
        if (guns[i]) guns[i]->SetInteractable(false);
        Show(btnLight[i], false);
    }
    // Comes after the loop because the hint depends on whether gun 0 can be tapped at that moment.
    ShowHint();
}

void UIComboView::SetGunBtnState(int index, bool state) {
    if (index < 0 || index >= static_cast<int>(guns.size())) return;
    if (guns[index]) guns[index]->SetInteractable(state);
    Show(btnLight[index], state);
    ShowHint();
}

// The pointing hand shows while the "FristBeauty" flag is still 0 and gun 0 can be tapped. Every
// change to a gun button has to call this again, as nothing else here updates the hand.
void UIComboView::ShowHint() {
    if (!BeautyContestController::HasInstance()) return;
    const bool show =
        engine::Prefs::GetInt("FristBeauty", 0) == 0 && !guns.empty() && guns[0] && guns[0]->IsInteractable();
    BeautyContestController::Instance().ShowHand(show, show ? guns[0]->node()->rect().WorldPosition() : engine::Vec2{});
}

void UIComboView::SetAllInteractBtnState(bool state) {
    for (auto* b : {leftBtn, fireBtn, rightBtn})
        if (b) b->SetInteractable(state);
}

void UIComboView::SetBanner(bool state) {
    Show(banner, state);
    if (!state) return;
    // The timer can outlast the panel, so it holds a handle and does nothing once the view is
    // gone.
    engine::Handle<UIComboView> self(this);
    Framework::Timer::Register(1.0f, [self] {
        if (auto* v = self.Get()) Show(v->banner, false);
    });
}

void UIComboView::RefreshComboCount(int strike, bool endGame) {
    if (comboCount) comboCount->text = std::to_string(strike);
    // A strike of 1 or more makes the number jump to 1.3 times its size and shrink back in 0.15
    // seconds. The earlier tween is killed first, or two of them would write the same scale. A
    // strike of 0 changes the text alone.
    if (comboCount && strike >= 1 && !endGame) {
        engine::Tweens::Kill(comboCount->node());
        comboCount->node()->rect().localScale = {1.3f, 1.3f};
        engine::Tweens::Scale(comboCount->node(), 1.0f, 0.15f);
    }
    // At the end of a game a pop may still be running, so it is stopped and the size set back to 1
    // by hand.
    if (endGame && comboCount) {
        engine::Tweens::Kill(comboCount->node());
        comboCount->node()->rect().localScale = {1, 1};
    }
}

// Returns to the resting layout at once, without a slide. Running moves are stopped before the
// positions are written, otherwise they would carry the bars away again.
void UIComboView::ResetGunFire() {
    if (_tweener) _tweener->Kill(false);
    _tweener.reset();
    if (bottomPanel) engine::Tweens::Kill(bottomPanel);
    if (gunPanel) engine::Tweens::Kill(gunPanel);
    Show(bottomPanel, true);
    Show(gunPanel, false);
    if (bottomPanel) bottomPanel->rect().anchoredPosition = callMoveStart;
    if (gunPanel) gunPanel->rect().anchoredPosition = fireMoveStart;
}

// Swaps the bars in two chained moves of kFlipTime each, so a full swap takes 0.8 seconds. True
// brings the gun bar in, false brings the lower bar back. _tweener holds whichever move is
// running, which lets ResetGunFire stop it halfway.
void UIComboView::SetGunFire(bool state) {
    if (!bottomPanel || !gunPanel) return;
    engine::Handle<UIComboView> self(this);
    if (state) {
        // Both bars are set to their starting places first, so the slide looks the same wherever
        // an earlier one left them.
        gunPanel->rect().anchoredPosition = fireMoveStart;
        bottomPanel->rect().anchoredPosition = callMoveStart;
        _tweener = engine::Tweens::AnchorMove(bottomPanel, callMoveEnd, kFlipTime);
        _tweener->SetEase(engine::Ease::InBack).OnComplete([self] {
            auto* v = self.Get();
            if (!v) return;
            Show(v->gunPanel, true);
            Show(v->bottomPanel, false);
            v->_tweener = engine::Tweens::AnchorMove(v->gunPanel, v->fireMoveEnd, kFlipTime);
            // The gun's countdown and buttons wait for this second move, so the slide takes
            // nothing from the player's firing time.
            v->_tweener->SetEase(engine::Ease::InOutQuart).OnComplete([self] {
                if (auto* w = self.Get()) w->OnFlipCompleted(true);
            });
        });
        return;
    }
    bottomPanel->rect().anchoredPosition = callMoveEnd;
    gunPanel->rect().anchoredPosition = fireMoveEnd;
    _tweener = engine::Tweens::AnchorMove(gunPanel, fireMoveStart, kFlipTime);
    // The buttons are unhooked and disabled as the bar starts to leave, not when it is gone, so a
    // late tap fires no shot. OnFlipCompleted adds the listeners anew at each swap in; without
    // this removal they would pile up and one tap would count several times.
    for (auto* b : {leftBtn, fireBtn, rightBtn}) UIUtils::ButtonRemoveListener(b);
    SetAllInteractBtnState(false);
    _tweener->SetEase(engine::Ease::InOutExpo).OnComplete([self] {
        auto* v = self.Get();
        if (!v) return;
        Show(v->bottomPanel, true);
        Show(v->gunPanel, false);
        v->_tweener = engine::Tweens::AnchorMove(v->bottomPanel, v->callMoveStart, kFlipTime);
        v->_tweener->SetEase(engine::Ease::OutBack);
    });
}

void UIComboView::OnFlipCompleted(bool moveIn) {
    if (!moveIn) return;
    Combo().StartFireCountDown();
    UIUtils::ButtonAddListener(leftBtn, [this] { MoveCrosshair(false); });
    UIUtils::ButtonAddListener(rightBtn, [this] { MoveCrosshair(true); });
    UIUtils::ButtonAddListener(fireBtn, [this] { OnFireBtnClicked(); });
    SetAllInteractBtnState(true);
    SetDefaultTarget();
}

// The bar is already active while it slides in, so the state of the fire button is checked as
// well.
bool UIComboView::GunReady() const {
    return gunPanel && gunPanel->ActiveInHierarchy() && fireBtn && fireBtn->IsInteractable();
}

void UIComboView::ChangeGun(const std::string& templatePath) {
    if (!spineRoot) return;
    // The old gun's nodes go away here, so both pointers into them are cleared before anything can
    // return early. An empty path therefore just takes the gun away.
    UIUtils::ClearAllChildren(spineRoot);
    targetController = nullptr;
    skeletonGraphic = nullptr;
    if (templatePath.empty()) return;
    engine::Node* gun = engine::AssetManager::Instantiate(templatePath, spineRoot);
    if (!gun) return;
    targetController = gun->GetComponentInChildren<TargetController>(true);
    skeletonGraphic = gun->GetComponentInChildren<engine::Skeleton>(true);
}

// Gives 0 before a match has its model, which the callers treat as nobody to aim at.
int UIComboView::RivalCount() const {
    if (!BeautyContestController::HasInstance() || !BeautyContestController::Instance().beautyModel) return 0;
    return static_cast<int>(BeautyContestController::Instance().beautyModel->AIBeautyList.size());
}

void UIComboView::AimAt(int index) {
    const auto slots = BeautyContestController::Instance().Slots();
    if (!targetController || index < 0 || index >= static_cast<int>(slots.size()) || !slots[index]) return;
    targetController->SetCrosshairPos(slots[index]->GetBonePosition());
}

void UIComboView::SetDefaultTarget() {
    const int n = RivalCount();
    // The aim is kept from one gun to the next, but a later match may have fewer rivals: index 4
    // with 3 rivals goes back to 0.
    if (n > 0 && currentBeautyIndex >= n) currentBeautyIndex = 0;
    AimAt(currentBeautyIndex);
    StartPlayingAim();
}

void UIComboView::StartPlayingAim() {
    if (skeletonGraphic) skeletonGraphic->SetAnimation(2, "aim", true);
}

void UIComboView::PlayShoot() {
    // The fade back to rest is queued only if "shoot" could be started.
    if (!skeletonGraphic || !skeletonGraphic->SetAnimation(1, "shoot", false)) return;
    skeletonGraphic->AddEmptyAnimation(1, 0.5f, 0.1f);
}

void UIComboView::PlayEmpty() {
    if (skeletonGraphic) skeletonGraphic->SetEmptyAnimation(1, 0);
}

void UIComboView::MoveCrosshair(bool towardsRight) {
    const int n = RivalCount();
    if (n == 0) return;
    // Wraps at both ends. With 3 rivals, left from 0 gives (0 + 3 - 1) % 3 = 2 and right from 2
    // gives 0. Adding n keeps the left step from going negative, which % would not wrap.
    currentBeautyIndex = towardsRight ? (currentBeautyIndex + 1) % n : (currentBeautyIndex + n - 1) % n;
    AimAt(currentBeautyIndex);
}

void UIComboView::OnGunClicked(int index) {
    Combo().StartGunFire(true, index);
    Combo().ResetStrike();
    // Set before ShowHint, which reads the flag and so takes the hand away for good after the
    // first gun used.
    engine::Prefs::SetInt("FristBeauty", 1);
    ShowHint();
}

// The shot's animation, light and shake play even with no rival present; ShootBeauty is what needs
// one.
void UIComboView::OnFireBtnClicked() {
    ++shotsShown;
    PlayShoot();
    SetLight();
    if (RivalCount() > 0) Combo().ShootBeauty(currentBeautyIndex);
    if (auto* view = BeautyContestController::Instance().beautyView.Get()) view->ShowShake();
}

void UIComboView::SetLight() {
    if (currentBeautyIndex < 0 || currentBeautyIndex >= static_cast<int>(lightAnis.size())) return;
    engine::Node* light = lightAnis[currentBeautyIndex];
    // A light still on from the last shot is left to its own timer, so quick shots at one rival
    // neither stack timers nor prolong the light.
    if (!light || light->ActiveSelf()) return;
    light->SetActive(true);
    engine::Handle<engine::Node> held(light);
    Framework::Timer::Register(UIBeautyContestView::kSpotlightTime, [held] {
        if (auto* n = held.Get()) n->SetActive(false);
    });
}

void UIComboView::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<UIComboView>();
        });
}

}  // namespace Game
