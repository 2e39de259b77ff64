// The island once it is open: the day's swimsuit pieces are taken, a building is raised whenever
// the gold bars pay for it (its button shows only then), else one is built when its button takes a
// click (each tried again after a while; a build the bars do not pay for shows its tips), and the
// tips closed.
#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

constexpr double kRetry = 30;  // a build or raise that was refused is tried again after this

class IslandRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        if (TopPage(screen) != "UIIslandDevelopmentView") return Outcome::Nothing;
        for (const char* close : {"CloseBuildingTipsWindowBtn", "CloseUpgradeWindow"})
            if (const auto* b = screen.Find(close, "UIIslandDevelopmentView")) {
                h.Tap(*b, std::string("UIIslandDevelopmentView/") + close);
                return Outcome::Other;
            }
        if (const auto* pieces = screen.Find("getRewardBtn", "UIIslandDevelopmentView")) {
            h.Tap(*pieces, "island/pieces");
            return Outcome::Useful;
        }
        for (const auto& [name, feature] :
             {std::pair{"upgradeBtn", "island/raise"}, std::pair{"unlockBtn", "island/build"}})
            for (const auto* b : screen.FindAll(name, "UIIslandDevelopmentView"))
                if (Clickable(*b) && h.TryNow(Key(*b), kRetry)) {
                    h.Tap(*b, feature);
                    return Outcome::Useful;
                }
        if (const auto* close = screen.Find("CloseBtn", "UIIslandDevelopmentView")) {
            h.Tap(*close, "UIIslandDevelopmentView/CloseBtn");
            return Outcome::Other;
        }
        return Outcome::Nothing;
    }
};

}  // namespace

std::unique_ptr<Round> MakeIslandRound(Hands& h) { return std::make_unique<IslandRound>(h); }

}  // namespace Autoplay
