#pragma once
// The new-player guide: chains of steps from the TutorialConfig table, each pointing at one
// button of a feature window. The player's tap (or slide, or hold) on the highlighted spot makes
// the guide run that button's recorded click action itself; steps that wait for a screen end
// when its feature reports (SetStateMachine); a step's end may hand out its rewards in a message
// box; the next step starts when the village's milestone check reopens the guide window.
//
// A feature's report ends a step only while that step is waiting for it: a report that comes
// while the player's own action on the step is still running is kept for that step, and any other
// report (doubled, stale, early) is ignored, so it can neither end the next step before the
// player acts nor leave a step waiting for a report that already came.
//
// Start-up runs Init first among the feature controllers:
//   StartupSteps::SetController<TutorialController>(StartupController::TutorialController,
//                                                   &TutorialController::Init);
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/records_services.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "player/tutorial/tutorial_model.h"

namespace Game {

class TutorialView;
struct TutorialStep;

class TutorialController : public Framework::BaseController<TutorialController> {
public:
    engine::Handle<TutorialView> view;
    std::unique_ptr<TutorialModel> model;
    bool isWaiting = false;
    std::function<void()> EndAction;
    bool isTutorialWait = false;
    bool isBuildingTransfer = false;
    bool isTutorialing = false;
    const TolvaneConfig::TutorialConfigDefine* define = nullptr;
    engine::Handle<Framework::MyButton> tmpMybutton;
    int sdkEventTargetId = 0;
    std::string sdkEventTargetName;
    bool isWeakGuide = false;

    void Init();

    void OnStart();
    // A weak hint on `button`, with `talkInfo` in the talk box when given.
    void OnStart(Framework::MyButton* button, std::optional<std::string> talkInfo = std::nullopt);
    void TutorialBefore();
    void TutorialAction();
    void JudgeIsDone();
    void OnEnd();
    void OnDone();
    void SetStateMachine();
    // Ends the chain and marks the guide finished.
    void DefeatDone();
    // A failed server reply: ends the chain only when the step being shown or awaited depends on
    // it; otherwise the chain runs on.
    void DefeatDone(TolvaneConfig::RequestType failed);
    void OnForceClose();
    bool GetTutorialState() const;
    void UpdateDefine();

    // The player started holding a hold step's target through the overlay.
    void OnHoldStarted() { acted_ = true; }
    // The step now awaits its feature's report (the Waiting state).
    bool IsAwaitingReport() const { return awaitingReport_; }
    // The step is shown as a hint that blocks nothing: it waits for the player (gold to gather).
    bool IsHinting() const { return hinting_; }
    // The step whose target could not be found; the chain waits for it (-1: none).
    int HeldStep() const { return heldStep_; }
    // The guide's look at the game twice a second: a held step is shown once its target is there,
    // a hint becomes the step once it can be acted on (or is passed once the player did it), and
    // a step whose report does not come frees the screen and is offered again.
    void Watch();

    // How often the guide looks, and how long a step waits for its report before the buttons that
    // the tap paused are given back.
    static constexpr float kWatchSeconds = 0.5f;
    static constexpr float kReleaseSeconds = 4.0f;
    // The pause before the reward of a step that was passed.
    static constexpr float kPassFormSeconds = 0.6f;

private:
    friend class Framework::Singleton<TutorialController>;
    TutorialController() = default;

    Framework::MyButton* Catcher() const;
    // Ends the shown step without finishing the guide.
    void Abort();
    // The player has done the step's action already: it counts as done without a tap.
    void PassStep();
    // The step's target is not there: the mask goes down and the chain waits for it.
    void Hold(const TutorialStep& step);
    // The step waits for its feature's report with the screen's buttons paused.
    void AwaitReport();
    // A step left unreported that can be acted on again is offered again.
    bool CanOfferAgain() const;
    void EnsureWatch();

    bool acted_ = false;           // the player's action on the current step has begun
    bool earlyReport_ = false;     // its feature reported while that action was still running
    bool awaitingReport_ = false;  // the step is done and waits for its feature's report
    int shownStep_ = -1;           // the step on screen, -1 when none
    bool hinting_ = false;         // the step on screen is a hint only
    int heldStep_ = -1;            // the step held for its target, -1 when none
    int heldLogged_ = -1;          // the last held step that was logged
    float awaited_ = 0;            // seconds the step has awaited its report
    bool released_ = false;        // the paused buttons were given back while awaiting
    std::shared_ptr<Framework::Timer> watch_, passForm_;
    std::function<void()> mapScrollAction_, renameAction_, charmCloseAction_, storyAction_, purchaseHandAction_;
};

}  // namespace Game
