// Charms: the task-and-charm window's charm tab is looked at once per opening; there a due charm
// is claimed (its pop-up is answered next) or the combined one composed, and one charm's
// full-size picture is looked at once.
#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

class CharmRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        if (!screen.Shows("UIRuneView")) {
            if (!screen.Shows("UITask_Rune")) charmTabSeen_ = false;
            const ScreenButton* tab = charmTabSeen_ ? nullptr : screen.Find("RuneBtn", "UITask_Rune");
            if (!tab) return Outcome::Nothing;
            charmTabSeen_ = true;
            h.Tap(*tab, "UITask_Rune/RuneBtn");
            return Outcome::Other;
        }
        charmTabSeen_ = true;
        if (const auto* claim = screen.Find("CellBtn", "UIRuneView")) {
            h.Tap(*claim, "charms/claim");
            return Outcome::Useful;
        }
        if (const auto* icon = screen.Find("AvaterBtn", "UIRuneView");
            icon && h.explored.emplace("charms/picture", h.Now()).second) {
            h.Tap(*icon, "charms/picture");
            return Outcome::Other;
        }
        return Outcome::Nothing;
    }

private:
    bool charmTabSeen_ = false;  // the charm tab was opened in this showing of its window
};

}  // namespace

std::unique_ptr<Round> MakeCharmRound(Hands& h) { return std::make_unique<CharmRound>(h); }

}  // namespace Autoplay
