// The timed gift packs: the floating button opens the pack whenever it shows, and the pack is
// taken by its video now and then (else closed).
#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

constexpr double kEvery = 120;  // seconds between two looks at the pack

class GiftPackRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        if (TopPage(screen) == "UIGiftPacks") {
            if (const auto* take = screen.Find("adsReceiveBtn", "UIGiftPacks"); take && h.Chance(0.5)) {
                h.Tap(*take, "giftPacks/taken");
                return Outcome::Useful;
            }
            if (const auto* close = screen.Find("closeBtn", "UIGiftPacks")) {
                h.Tap(*close, "UIGiftPacks/closeBtn");
                return Outcome::Other;
            }
            return Outcome::Nothing;
        }
        if (h.awayFromVillage || GuideRunning() || !screen.Shows("UIBackGround")) return Outcome::Nothing;
        const auto* open = screen.Find("btnGiftPacks", "UIGift");
        if (!open || !h.TryNow("giftPacks", kEvery)) return Outcome::Nothing;
        h.Tap(*open, "giftPacks/open");
        return Outcome::Other;
    }
};

}  // namespace

std::unique_ptr<Round> MakeGiftPackRound(Hands& h) { return std::make_unique<GiftPackRound>(h); }

}  // namespace Autoplay
