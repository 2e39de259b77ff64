// The guide: the player follows what it shows. The sliding hand asks for a leftward slide, the
// still hand for a hold, the pointing hand for a tap where it points, a talk alone for a tap. A
// step that holds the player is reported ("guide stuck at step N").
#include <cstdio>

#include "app/autoplay/rounds/rounds.h"
#include "engine/core/node.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_view.h"

namespace Autoplay {
namespace {

constexpr int kHoldFrames = 75;  // a hold step: 2.5 s on the button
constexpr int kSlideFrames = 12;

class GuideRound : public Round {
public:
    using Round::Round;

    // A guide step that stays while the player finds nothing useful to do (the step's mask up,
    // or the step held with the rest of the village paused) holds the player: reported once.
    void Look(const ScreenSnapshot&) override {
        const int step = GuideUnderWay() && Game::TutorialController::Instance().model
                             ? Game::TutorialController::Instance().model->tutorialData.curID
                             : -1;
        if (step != watched_) {
            watched_ = step;
            since_ = h.Now();
            return;
        }
        const double limit = PlayReport::kGuideStuck;
        if (step > 0 && step != reported_ && h.Now() - since_ >= limit && h.Now() - h.lastUseful >= limit) {
            reported_ = step;
            h.observer.GuideStuck(step);
        }
    }

    Outcome Step(const ScreenSnapshot& screen) override {
        if (!Game::TutorialController::HasInstance()) return Outcome::Nothing;
        Game::TutorialView* view = Game::TutorialController::Instance().view.Get();
        if (!view || !view->node()->ActiveInHierarchy()) return Outcome::Nothing;
        std::string seen;
        if (Drawn(screen, view->sliderHand)) {
            const float y = screen.height / 2;
            h.finger.Slide({screen.width * 0.8f, y}, {screen.width * 0.2f, y}, kSlideFrames);
            seen = "slide";
        } else if (Drawn(screen, view->staticHand)) {
            const engine::Vec2 at = screen.CentreOf(*view->staticHand);
            if (!screen.OnScreen(at)) return Outcome::Nothing;
            h.finger.Hold(at, kHoldFrames);
            seen = "hold";
        } else if (Drawn(screen, view->Hand)) {
            const engine::Vec2 at = screen.CentreOf(*view->Hand);
            // A hand beyond the screen's edge points where no finger reaches.
            if (!screen.OnScreen(at)) return Outcome::Nothing;
            h.finger.Tap(at);
            char where[32];
            std::snprintf(where, sizeof(where), "tap@%d,%d", static_cast<int>(at.x), static_cast<int>(at.y));
            seen = where;
        } else if (view->button && view->button->node()->ActiveInHierarchy()) {
            h.finger.Tap(screen.CentreOf(*view->button->node()));
            seen = "talk:" + (view->TalkText ? view->TalkText->text : std::string{});
        } else {
            return Outcome::Nothing;
        }
        h.observer.Used("guide");
        // The same guide shown again after a touch is no progress.
        const bool progress = seen != h.guideSeen;
        h.guideSeen = seen;
        return progress ? Outcome::Useful : Outcome::Other;
    }

private:
    int watched_ = -1, reported_ = -1;  // the step being watched, and the last one reported
    double since_ = 0;                  // when the watched step came up
};

}  // namespace

std::unique_ptr<Round> MakeGuideRound(Hands& h) { return std::make_unique<GuideRound>(h); }

}  // namespace Autoplay
