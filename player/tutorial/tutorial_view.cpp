/*
 * Drives the guide window from its opening to the tap, slide or hold that ends a step. Refresh
 * looks at the window's data to tell the chain from a weak hint. A step then arrives through
 * ShowHand or ShowHint, which keep the target in tmpButton, switch the parts on or off and, where
 * a hand is used, name it in CurShowHand. While that hand is active, Update lays it over the
 * target again, and the talk box and the mask's hole follow from the hand. Input leaves through
 * the controller or, in a weak hint, through the target's own clickAction.
 */
#include "player/tutorial/tutorial_view.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "framework/event_center.h"
#include "framework/ui/button_continuity.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/tutorial/tutorial_controller.h"

namespace Game {
namespace {

using Framework::EventCenter;
using Framework::EventMsgType;
using TolvaneConfig::TutorialShowType;

TutorialController& Control() { return TutorialController::Instance(); }

// An axis-aligned box in world coordinates. A default box sits at the origin and Add would keep
// the origin inside it, so boxes start from Of, which seeds all four sides with the node's first
// corner.
struct WorldBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void Add(const engine::Node* n) {
        for (const auto& p : n->rect().GetWorldCorners()) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    static WorldBox Of(const engine::Node* n) {
        const auto c = n->rect().GetWorldCorners();
        WorldBox b{c[0].x, c[0].y, c[0].x, c[0].y};
        b.Add(n);
        return b;
    }
    // The comparisons are strict, so boxes whose edges merely touch do not overlap.
    bool Overlaps(const WorldBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The talk box never lies over the hole or the finger pointing into it: it moves just below
// them, or just above when the screen has no room below.
void KeepTalkClear(engine::Node* talk, const engine::Node* hand) {
    if (!talk || !talk->ActiveInHierarchy()) return;
    constexpr float kGap = 12;
    WorldBox pointed = WorldBox::Of(hand);
    // The hand's direct children count as part of the pointed area, whether active or not; deeper
    // descendants are not measured.
    for (int i = 0; i < hand->ChildCount(); ++i) pointed.Add(hand->Child(i));
    const WorldBox box = WorldBox::Of(talk);
    // After a move the box stands 12 units clear, so later frames return here and the box stays
    // put until the two overlap again.
    if (!box.Overlaps(pointed)) return;
    const float half = (box.y1 - box.y0) / 2, centre = (box.y0 + box.y1) / 2;
    // For a talk box 100 high and a pointed area from y 300 to 420, the centre goes to 300 - 12 -
    // 50 = 238. With an area from 100 to 220 it would be 38 and the lower edge -12, which is under
    // the gap, so the box goes above instead, to 220 + 12 + 50 = 282.
    float y = pointed.y0 - kGap - half;
    if (y - half < kGap) y = pointed.y1 + kGap + half;
    engine::Vec2 at = talk->rect().WorldPosition();
    // Only the difference between the centres is applied, so the result is right wherever the box
    // has its pivot.
    at.y += y - centre;
    talk->rect().SetWorldPosition(at);
}

}  // namespace

void TutorialView::BindMembers(Framework::UIBinder& b) {
    b.Bind(Hand, "Hand");
    b.Bind(sliderHand, "sliderHand");
    b.Bind(staticHand, "staticHand");
    b.Bind(Talk, "Talk");
    b.Bind(TalkText, "TalkText");
    b.Bind(guideMask, "guideMask");
    b.Bind(button, "button");
    b.Bind(onPoint, "onPoint");
}

void TutorialView::Awake() {
    UIBase::Awake();
    if (button) Framework::UIUtils::ButtonAddListener(button, std::function<void()>([this] { OnButtonClick(); }));
}

void TutorialView::SetViewToControl() { Control().view = this; }

void TutorialView::ShowChain() { Framework::UIManager::Instance().ShowUIForms<TutorialView>(); }

// Refresh tests only whether data is present, so any value would mark the window as a weak hint.
void TutorialView::ShowWeakHint() { Framework::UIManager::Instance().ShowUIForms<TutorialView>(std::string("a")); }

// The weak branch only sets the flag that OnButtonClick reads later; nothing is placed here,
// because the target and text come in a separate call.
void TutorialView::Refresh() {
    hinting_ = false;
    auto& control = Control();
    control.isTutorialing = true;
    if (guideMask) guideMask->Init();
    if (!data.has_value()) {
        control.isWeakGuide = false;
        control.OnStart();
    } else {
        control.isWeakGuide = true;
    }
}

void TutorialView::ShowHand(const TolvaneConfig::TutorialConfigDefine& define, Framework::MyButton* target) {
    tmpButton = target;
    // Only the address is kept, and OnButtonClick reads it on a later tap, so the definition has
    // to outlive the step.
    configDefine = &define;
    hinting_ = false;
    EventCenter::Broadcast(EventMsgType::BackGroundMove, true);
    EventCenter::Broadcast(EventMsgType::TutorialStatus, true);
    // A swipe is armed only by a slide step, so a stray drag never completes another step.
    isOpenDrag = false;
    switch (define.showType) {
        case TutorialShowType::Hand:
            HandShow();
            break;
        case TutorialShowType::Talk:
            TalkShow(define);
            break;
        case TutorialShowType::All:
            AllShow(define);
            break;
        case TutorialShowType::SildeHand:
            SildeHandShow(define);
            break;
        case TutorialShowType::Continuity:
            StaticAllShow(define);
            break;
        case TutorialShowType::None:
            NoneShow();
            break;
        default:
            // An unknown type takes back the two messages sent above: CloseGuide broadcasts
            // TutorialStatus false, and the next line does the same for BackGroundMove.
            CloseGuide();
            EventCenter::Broadcast(EventMsgType::BackGroundMove, false);
            break;
    }
}

void TutorialView::ShowHint(const TolvaneConfig::TutorialConfigDefine& define, Framework::MyButton* target) {
    tmpButton = target;
    configDefine = &define;
    hinting_ = true;
    isOpenDrag = false;
    EventCenter::Broadcast(EventMsgType::BackGroundMove, false);
    // An empty talkInfo hides the talk box altogether, so the text set below is then not seen.
    Parts(true, false, false, !define.talkInfo.empty(), false, false);
    CurShowHand = Hand;
    ShowTalk(define.TalkPosY, define.talkInfo);
    MoveOnTarget(Hand);
}

bool TutorialView::Blocking() const { return node()->ActiveInHierarchy() && !hinting_; }

void TutorialView::ShowHand(Framework::MyButton* target, std::optional<std::string> talkInfo) {
    hinting_ = false;
    if (!target) {
        CloseGuide();
        EventCenter::Broadcast(EventMsgType::BackGroundMove, false);
        return;
    }
    tmpButton = target;
    isOpenDrag = false;
    EventCenter::Broadcast(EventMsgType::BackGroundMove, true);
    if (talkInfo)
        AllShow(*talkInfo);
    else
        HandShow();
}

// Each step type calls this first, so nothing of the previous step stays up. Hiding a hand also
// stops Update from following the target with it, since Update requires the hand to be active.
void TutorialView::Parts(bool hand, bool slider, bool stat, bool talk, bool mask, bool catcher) {
    Framework::Show(Hand, hand);
    Framework::Show(sliderHand, slider);
    Framework::Show(staticHand, stat);
    Framework::Show(Talk, talk);
    if (guideMask) guideMask->node()->SetActive(mask);
    if (button) button->node()->SetActive(catcher);
    // The press sensor serves hold steps only; otherwise it would take every touch of a hint.
    if (onPoint) onPoint->node()->SetActive(stat);
}

void TutorialView::Animate(engine::Node* hand) {
    engine::Node* finger = hand ? hand->FindChild("finger") : nullptr;
    if (!finger) return;
    // The finger keeps the place the template gives it and moves from there: a tap bobs towards
    // the target, a slide sweeps leftwards across the screen.
    if (!fingerHome_.count(finger)) fingerHome_[finger] = finger->rect().anchoredPosition;
    // The home is recorded on the finger's first run only. Reading the position anew each time
    // would pick up a point in mid-movement and let the finger drift from step to step.
    const engine::Vec2 home = fingerHome_[finger];
    // The old tween has to go before the position is reset, or it would go on moving the finger
    // against the new one. From a home of (200, 30) a slide runs to (-200, 30), while a tap turns
    // at (192, 42).
    engine::Tweens::Kill(finger);
    finger->rect().anchoredPosition = home;
    if (hand == sliderHand)
        engine::Tweens::AnchorMove(finger, {-home.x, home.y}, 1.2f)->SetEase(engine::Ease::InOutQuad).SetLoops(-1);
    else
        engine::Tweens::AnchorMove(finger, {home.x - 8, home.y + 12}, 0.45f)
            ->SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

namespace {

// Lays a hand over the target's rect as drawn: its centre (whatever the target's pivot) and its
// size on screen (whatever its scale), so the hole matches the button the player sees.
void CoverTarget(engine::Node* hand, engine::Node* target) {
    const auto c = target->rect().GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    engine::RectTransform& rt = hand->rect();
    // The pivot is centred so that the world position set last is the middle of the rect. A target
    // spanning x 100 to 300 and y 50 to 110 gives a hand of 200 by 60 at (200, 80).
    rt.pivot = {0.5f, 0.5f};
    rt.SetSize({x1 - x0, y1 - y0});
    rt.SetWorldPosition({(x0 + x1) / 2, (y0 + y1) / 2});
}

}  // namespace

// If the target is gone the finger still animates, but the hand stays where it was.
void TutorialView::MoveOnTarget(engine::Node* hand) {
    Animate(hand);
    Framework::MyButton* target = tmpButton.Get();
    if (hand && target) CoverTarget(hand, target->node());
}

void TutorialView::ShowTalk(float y, const std::string& text) {
    if (Talk) Talk->rect().anchoredPosition = SetTalkPos(y);
    if (TalkText) TalkText->text = text;
}

// Only y changes; x keeps the value held in pos, which starts at 0.
engine::Vec2 TutorialView::SetTalkPos(float y) {
    pos.y = y;
    return pos;
}

void TutorialView::HandShow() {
    Parts(true, false, false, false, true, true);
    CurShowHand = Hand;
    MoveOnTarget(Hand);
}

void TutorialView::TalkShow(const TolvaneConfig::TutorialConfigDefine& define) {
    // CurShowHand may still name the hand of an earlier step, but that hand is now hidden, so
    // Update returns early.
    Parts(false, false, false, true, false, true);
    ShowTalk(define.TalkPosY, define.talkInfo);
}

void TutorialView::AllShow(const TolvaneConfig::TutorialConfigDefine& define) {
    Parts(true, false, false, true, true, true);
    CurShowHand = Hand;
    ShowTalk(define.TalkPosY, define.talkInfo);
    MoveOnTarget(Hand);
}

void TutorialView::SildeHandShow(const TolvaneConfig::TutorialConfigDefine& define) {
    Parts(false, true, false, true, false, true);
    CurShowHand = sliderHand;
    ShowTalk(define.TalkPosY, define.talkInfo);
    // The hand is animated but not placed here; Update lays it over the target if the step has
    // one.
    Animate(sliderHand);
    isOpenDrag = true;
}

void TutorialView::StaticAllShow(const TolvaneConfig::TutorialConfigDefine& define) {
    Parts(false, false, true, true, true, false);
    CurShowHand = staticHand;
    ShowTalk(define.TalkPosY, define.talkInfo);
    MoveOnTarget(staticHand);
    Framework::MyButton* target = tmpButton.Get();
    auto* hold = target ? target->node()->GetComponent<Framework::ButtonContinuity>() : nullptr;
    if (!onPoint) return;
    // The callbacks outlive this call and the target may be destroyed meanwhile, so they hold a
    // handle and look it up at each event. Without a target or a ButtonContinuity on it the handle
    // is empty and a press does nothing.
    engine::Handle<Framework::ButtonContinuity> h(hold);
    onPoint->pointerDown = [h] {
        if (auto* c = h.Get()) {
            Control().OnHoldStarted();
            c->isDown = true;
        }
    };
    // Lifting the finger and sliding off the sensor both end the hold; the isDown test skips the
    // reset when no hold is running.
    auto release = [h] {
        if (auto* c = h.Get(); c && c->isDown) c->Reset();
    };
    onPoint->pointerUp = release;
    onPoint->pointerExit = release;
}

void TutorialView::NoneShow() {
    // Nothing is visible, yet the catcher is on, so a tap anywhere still reaches OnButtonClick.
    Parts(false, false, false, false, false, true);
    CurShowHand = nullptr;
}

void TutorialView::AllShow(const std::string& talkInfo) {
    Parts(true, false, false, true, true, true);
    CurShowHand = Hand;
    ShowTalk(kWeakTalkPosY, talkInfo);
    MoveOnTarget(Hand);
}

// BackGroundMove is not sent from here; the callers in this class broadcast it themselves
// afterwards.
void TutorialView::CloseGuide() {
    Control().isTutorialing = false;
    Framework::Show(Hand, false);
    Framework::Show(staticHand, false);
    EventCenter::Broadcast(EventMsgType::TutorialStatus, false);
    Framework::UIManager::Instance().CloseUIForms<TutorialView>();
}

void TutorialView::OnButtonClick() {
    auto& control = Control();
    if (control.isWeakGuide) {
        if (control.model && control.model->tutorialData.weakGuideFinish) control.isWeakGuide = false;
        control.isTutorialing = false;
        if (Framework::MyButton* target = tmpButton.Get(); target && target->clickAction) {
            // The action is copied before it runs, so it stays valid even if it replaces the
            // button's clickAction or destroys the button. By then isTutorialing is already false,
            // and the window closes only after the action returns.
            auto action = target->clickAction;
            action();
        }
        CloseUIBase();
        return;
    }
    // A tap does not complete a hold step; that goes through the press sensor.
    if (configDefine && configDefine->showType == TutorialShowType::Continuity) return;
    control.TutorialAction();
}

void TutorialView::OnBeginDrag(engine::PointerEventData& e) {
    if (isOpenDrag) startPos = e.screenPosition;
}

void TutorialView::OnDrag(engine::PointerEventData& e) {
    if (!isOpenDrag) return;
    distance = e.screenPosition.x - startPos.x;
    // Leftward movement is negative: a drag from x 400 to 310 gives -90 and is ignored, while 300
    // gives -100 and completes the step.
    if (distance <= -kSlideDistance) {
        // Disarmed before the call, so that further events of this drag do not complete the step
        // twice, and so that a slide step armed during the call is not switched off afterwards.
        isOpenDrag = false;
        Control().TutorialAction();
    }
}

void TutorialView::LateUpdate() { Update(); }

void TutorialView::Update() {
    engine::Node* hand = CurShowHand.Get();
    Framework::MyButton* target = tmpButton.Get();
    if (!hand || !hand->ActiveInHierarchy() || !target) return;
    // The hand is placed first because the talk box and the mask both take their position from it.
    CoverTarget(hand, target->node());
    KeepTalkClear(Talk, hand);
    if (GuideMask* mask = GuideMask::Self.Get()) mask->Play(hand);
}

}  // namespace Game
