// Back to the village from another page through the menu's village tab: after a page the player
// opened, or one that offers nothing for a while. A page that never lets go is left after a few
// tries.
#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

class HomeRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        // A page that offers nothing useful for a while is left too, whoever opened it (a guide
        // step waiting for what the player must gather at home).
        constexpr double kPageIdle = 20;
        if (!screen.Shows("UIBackGround") && h.Now() - h.lastUseful > kPageIdle) h.awayFromVillage = true;
        if (!h.awayFromVillage) return Outcome::Nothing;
        if (!screen.Shows("UIBackGround")) {
            if (const auto* home = screen.Find("BuildingBtn", "UIMenu"); home && ++tries_ < 10) {
                h.Tap(*home, "UIMenu/BuildingBtn");
                return Outcome::Other;
            }
        }
        if (screen.Shows("UIBackGround") || tries_ >= 10) h.awayFromVillage = false, tries_ = 0;
        return Outcome::Nothing;
    }

private:
    int tries_ = 0;
};

}  // namespace

std::unique_ptr<Round> MakeHomeRound(Hands& h) { return std::make_unique<HomeRound>(h); }

}  // namespace Autoplay
