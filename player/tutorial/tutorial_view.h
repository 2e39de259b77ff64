#pragma once
// The guide window: over the current target it shows a pointing hand, a talk box, the dim mask
// with its hole (GuideMask), a slide hand for swipe steps or a static hand for hold steps, and
// turns the player's tap on the catcher, leftward slide or hold into a step completion. It also
// shows the weak one-off hints.
//
// The template stacks, from the bottom: the press sensor (onPoint), the full-screen catcher
// (button), the mask with its "TargetArea", then the talk box and the hands, which take no
// touches. A tap through the hole reaches the catcher; in a hold step the catcher is off and a
// press through the hole reaches the press sensor.
#include <map>
#include <optional>
#include <string>

#include "config/records_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"
#include "framework/ui/my_button.h"
#include "framework/ui/pointer_forwarders.h"
#include "framework/ui/ui_base.h"
#include "player/tutorial/guide_mask.h"

namespace Game {

class TutorialView : public Framework::UIBase, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    static constexpr std::string_view kUIName = "TutorialView";
    std::string_view UIName() const override { return kUIName; }

    // A leftward drag of at least this many pixels completes a slide step.
    static constexpr float kSlideDistance = 100;
    // Where the talk box of a weak hint with text stands.
    static constexpr float kWeakTalkPosY = -230;

    engine::Node* Hand = nullptr;
    engine::Node* sliderHand = nullptr;
    engine::Node* staticHand = nullptr;
    engine::Node* Talk = nullptr;
    engine::Text* TalkText = nullptr;
    GuideMask* guideMask = nullptr;
    Framework::MyButton* button = nullptr;
    Framework::UIOnPoint* onPoint = nullptr;

    engine::Handle<Framework::MyButton> tmpButton;
    const TolvaneConfig::TutorialConfigDefine* configDefine = nullptr;
    engine::Handle<engine::Node> CurShowHand;
    bool isOpenDrag = false;
    engine::Vec2 pos{0, 0};
    engine::Vec2 startPos{0, 0};
    float distance = 0;

    void Awake() override;
    // The two ways in: the current chain's step (no data), or a weak hint of a feature (any data;
    // the hint itself comes with TutorialController::OnStart(button, talkInfo)).
    static void ShowChain();
    static void ShowWeakHint();
    void Refresh() override;
    void SetViewToControl() override;

    void ShowHand(const TolvaneConfig::TutorialConfigDefine& define, Framework::MyButton* target);
    void ShowHand(Framework::MyButton* target, std::optional<std::string> talkInfo);
    // A step the player cannot act on yet: the hand and the talk over the target, no mask and no
    // catcher, so every touch reaches the game.
    void ShowHint(const TolvaneConfig::TutorialConfigDefine& define, Framework::MyButton* target);
    // The window is up and takes the screen's touches (not a hint).
    bool Blocking() const;

    void HandShow();
    void TalkShow(const TolvaneConfig::TutorialConfigDefine& define);
    void AllShow(const TolvaneConfig::TutorialConfigDefine& define);
    void SildeHandShow(const TolvaneConfig::TutorialConfigDefine& define);
    void StaticAllShow(const TolvaneConfig::TutorialConfigDefine& define);
    void NoneShow();
    void AllShow(const std::string& talkInfo);
    engine::Vec2 SetTalkPos(float y);

    void CloseGuide();
    void OnButtonClick();
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void Update() override;
    // Again after the frame's animations, so a hole over a moving target (a scrolling map) is
    // where the target is drawn.
    void LateUpdate() override;

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    // Shows exactly the parts given, hides the others.
    void Parts(bool hand, bool slider, bool stat, bool talk, bool mask, bool catcher);
    void MoveOnTarget(engine::Node* hand);
    void Animate(engine::Node* hand);
    void ShowTalk(float y, const std::string& text);

    bool hinting_ = false;
    std::map<const engine::Node*, engine::Vec2> fingerHome_;
};

}  // namespace Game
