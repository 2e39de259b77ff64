// The timed gift packs: the floating button opens the pack whenever it shows, and the pack is
// taken by its video (a player opens it for that); a pack that cannot be taken now is closed.
#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

constexpr double kPackLookEvery = 120;  // seconds between two looks at the pack

class GiftPackRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        // The pop-up after a taken pack shows what the watched video granted already.
        if (shownAfterTaking_ && TopWindow(screen) == "UIShowRewardsView") {
            if (const auto* close = screen.Find("closeButton", "UIShowRewardsView")) {
                shownAfterTaking_ = false;
                h.observer.Claiming(screen, *close, false, /*judged=*/false);
                h.Tap(*close, "UIShowRewardsView/closeButton");
                return Outcome::Other;
            }
            return Outcome::Nothing;
        }
        if (TopPage(screen) == "UIGiftPacks") {
            if (const auto* take = screen.Find("adsReceiveBtn", "UIGiftPacks"); take && Clickable(*take)) {
                shownAfterTaking_ = true;
                h.observer.ClaimingForVideo(screen, *take);
                h.Tap(*take, "giftPacks/taken");
                return Outcome::Useful;
            }
            if (const auto* close = screen.Find("closeBtn", "UIGiftPacks")) {
                h.Tap(*close, "UIGiftPacks/closeBtn");
                return Outcome::Other;
            }
            return Outcome::Nothing;
        }
        // A guide waiting as a hint leaves the floating gift to the player (a guide's mask over it
        // would keep it off the screen's buttons).
        if (h.awayFromVillage || !screen.Shows("UIBackGround")) return Outcome::Nothing;
        const auto* open = screen.Find("btnGiftPacks", "UIGift");
        if (!open || !h.TryNow("giftPacks", kPackLookEvery)) return Outcome::Nothing;
        h.Tap(*open, "giftPacks/open");
        return Outcome::Other;
    }

private:
    bool shownAfterTaking_ = false;  // a pack was taken: its pop-up follows the video
};

}  // namespace

std::unique_ptr<Round> MakeGiftPackRound(Hands& h) { return std::make_unique<GiftPackRound>(h); }

}  // namespace Autoplay
