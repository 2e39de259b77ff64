// The friends' tower, once a run: opened from the top bar, the day's floor built, a neighbour's
// application accepted in the friends window, a friend's tower helped, closed again.
#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

// Step makes at most one tap per look and returns, while tower_ remembers what is behind it. The
// next look takes up the first step not yet ticked off, and once done is set none of the steps
// runs again.
class TowerRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        constexpr int kPatience = 6;  // looks to wait for a list on its way
        if (!screen.Shows("UIBuildTower")) {
            // done outlives the window, so a finished visit is not started again by this object.
            if (tower_.done || h.CoolingDown("tower") || h.awayFromVillage || !screen.Shows("UIBackGround"))
                return Outcome::Nothing;
            const ScreenButton* open = screen.Find("buildTowerBtn", "UITopInfoView");
            if (!open) return Outcome::Nothing;
            // Set before the tap, so a window that fails to appear is not asked for again until
            // the pause is over.
            h.CoolDown("tower", Hands::kRefusalPause);
            tower_.looks = 0;
            h.Tap(*open, "UITopInfoView/buildTowerBtn");
            return Outcome::Other;
        }
        // The friends window can lie over the tower, so either name may be on top; under any other
        // window the look ends uncounted.
        const std::string top = screen.Windows().empty() ? std::string() : screen.Windows().back();
        if (top != "UIBuildTower" && top != "UIFriend") return Outcome::Nothing;  // a reward pop-up first
        // The sixty-first counted look gives up: the steps below are skipped, but the closing taps
        // still run.
        if (++tower_.looks > 60) tower_.done = true;
        if (screen.Shows("UIFriend")) {
            if (!tower_.done && !tower_.accepted) {
                if (const auto* accept = screen.Find("acceptedBtn", "UIFriend")) {
                    tower_.accepted = true;
                    h.Tap(*accept, "friends/accept");
                    return Outcome::Useful;
                }
                if (const auto* tab = screen.Find("applyFriendBtn", "UIFriend")) {
                    h.Tap(*tab, "UIFriend/applyFriendBtn");
                    return Outcome::Other;
                }
                // Only looks that find neither button count: five wait, the sixth goes on without
                // an application. The tab returns before this counter, so its tapping is bounded
                // by the limit on looks alone.
                if (++tower_.waits < kPatience) return Outcome::Other;
                tower_.accepted = true;  // none waits
            }
            if (const auto* close = screen.Find("closeFriendViewBtn", "UIFriend")) {
                h.Tap(*close, "UIFriend/closeFriendViewBtn");
                return Outcome::Other;
            }
            return Outcome::Nothing;
        }
        // The tower's rules, once a run (their window is answered as a pop-up).
        if (const auto* rules = screen.Find("explainBtn", "UIBuildTower"); rules && !tower_.done && !tower_.rulesRead) {
            tower_.rulesRead = true;
            h.Tap(*rules, "UIBuildTower/explainBtn");
            return Outcome::Other;
        }
        if (!tower_.done && !tower_.built) {
            // Ticked before the button is looked for, so a missing button skips the step instead
            // of holding up the later ones.
            tower_.built = true;
            if (const auto* build = screen.Find("buildTowerBtn", "UIBuildTower")) {
                h.Tap(*build, "tower/build");
                return Outcome::Useful;
            }
        }
        if (!tower_.done && !tower_.accepted) {
            if (const auto* friends = screen.Find("friendBtn", "UIBuildTower")) {
                // waits also serves the helping below, so each wait starts again from zero.
                tower_.waits = 0;
                h.Tap(*friends, "UIBuildTower/friendBtn");
                return Outcome::Other;
            }
        }
        if (!tower_.done && !tower_.helped) {
            if (const auto* help = screen.Find("helpBtn", "UIBuildTower")) {
                tower_.helped = true;
                h.Tap(*help, "tower/help");
                return Outcome::Useful;
            }
            if (const auto* view = screen.Find("friendTowerBtn", "UIBuildTower"); view && !tower_.sawFriends) {
                tower_.sawFriends = true;
                tower_.waits = 0;
                h.Tap(*view, "tower/friendTower");
                return Outcome::Other;
            }
            // Five looks wait for a help button after the friends' towers were opened; if they
            // never were, the step ends at once.
            if (tower_.sawFriends && ++tower_.waits < kPatience) return Outcome::Other;
            tower_.helped = true;
        }
        // If the close button cannot be tapped yet, later looks skip straight to here and try
        // again.
        tower_.done = true;
        if (const auto* close = screen.Find("closeBtn", "UIBuildTower")) {
            h.Tap(*close, "UIBuildTower/closeBtn");
            return Outcome::Other;
        }
        return Outcome::Nothing;
    }

private:
    // Each step once, then closed; `looks` and `waits` bound the waiting.
    struct Steps {
        bool built = false, accepted = false, sawFriends = false, helped = false, rulesRead = false, done = false;
        int looks = 0, waits = 0;
    } tower_;
};

}  // namespace

std::unique_ptr<Round> MakeTowerRound(Hands& h) { return std::make_unique<TowerRound>(h); }

}  // namespace Autoplay
