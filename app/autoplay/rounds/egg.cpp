// The egg on the map, and the golden pig it hatches: tapped whenever its badge says today's tap
// is open.
#include "app/autoplay/rounds/rounds.h"
#include "engine/core/node.h"

namespace Autoplay {
namespace {

class EggRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        if (GuideRunning()) return Outcome::Nothing;
        const auto* egg = screen.Find("MyBtn", "EggView");
        if (!egg || !Drawn(screen, egg->node->Find("redDot")) || !h.TryNow("egg", 10)) return Outcome::Nothing;
        // The egg grows while its day bar shows; the hatched pig pays.
        h.Tap(*egg, Drawn(screen, egg->node->Find("LockObj")) ? "egg/grown" : "pig/paid");
        return Outcome::Useful;
    }
};

}  // namespace

std::unique_ptr<Round> MakeEggRound(Hands& h) { return std::make_unique<EggRound>(h); }

}  // namespace Autoplay
