// The charm city once it is open: the season's reached rewards along its bar are taken, the
// leaderboard and its rules looked at, then the current stage's challenge into the arena, one duel
// and a look at the history.
#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

class CharmCityRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        const std::string top = TopPage(screen);
        if (top == "UICharmCity") {
            // A reward marker along the season's bar takes clicks once its integral is reached.
            for (const auto* reward : screen.FindAll("btnProgressReward", "UICharmCity"))
                if (h.TryNow(Key(*reward), 60)) {
                    h.Tap(*reward, "charmCity/seasonReward");
                    return Outcome::Useful;
                }
            return AnswerWindow(h, screen, {"UICharmCity", {"rankBtn", "btnChallage"}, false, false});
        }
        if (top == "UICharmCityRank") {
            if (const auto* duel = screen.Find("pkBtn", "UICharmCityRank"); duel && h.TryNow("charmCity/duel", 120)) {
                h.Tap(*duel, "charmCity/duel");
                return Outcome::Useful;
            }
            return AnswerWindow(h, screen, {"UICharmCityRank", {"closeRecordBtn", "recordBtn", "closeBtn"}});
        }
        if (top == "UICharmCityIntegralRank") {
            return AnswerWindow(h, screen, {"UICharmCityIntegralRank", {"btnRecord", "btnClose"}});
        }
        return Outcome::Nothing;
    }
};

}  // namespace

std::unique_ptr<Round> MakeCharmCityRound(Hands& h) { return std::make_unique<CharmCityRound>(h); }

}  // namespace Autoplay
