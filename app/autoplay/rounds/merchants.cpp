// The merchants: from their building to the business hub's merchants page; there a finished
// enterprise is settled, an enterprise without supervisor gets one, a producing one is sped up
// by a video, and a free slot invests: the candidate's auction is bid on whenever a computer
// bidder holds the price, and the win confirmed. Then back to the village until the next visit.
#include <tuple>

#include "app/autoplay/rounds/rounds.h"
#include "engine/core/node.h"

namespace Autoplay {
namespace {

constexpr double kSeatEvery = 180;
constexpr double kMerchantsEvery = 90;  // seconds between two visits of the merchants' page

class MerchantsRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        if (const auto* bid = screen.Find("bidBtn", "UIAuctionView")) {
            const engine::Node* hall = WindowRoot(*bid->node);
            auto speaking = [&](const char* figure) { return hall && Drawn(screen, hall->Find(figure)); };
            const bool outbid = speaking("bidders/bidder0/dialogObj") || speaking("bidders/bidder1/dialogObj") ||
                                speaking("bidders/bidder2/dialogObj");
            if (outbid && !speaking("player/dialogObj")) {
                // A bid that left the price as it was is one the gold does not cover: give up.
                const std::string price = hall ? TextAt(*hall, "curEntPrice") : "";
                const auto* giveUp = screen.Find("giveUpBtn", "UIAuctionView");
                if (giveUp && price == lastBidPrice_ && h.Now() - lastBidAt_ < 5) {
                    lastBidPrice_.clear();
                    h.Tap(*giveUp, "merchants/giveUp");
                    return Outcome::Useful;
                }
                lastBidPrice_ = price;
                lastBidAt_ = h.Now();
                h.Tap(*bid, "merchants/bid");
                return Outcome::Useful;
            }
            return Outcome::Other;  // the opening, our own line, the countdown and the hammer
        }
        if (screen.Shows("UIAuctionView")) return Outcome::Other;
        for (const auto& [window, button, feature] :
             {std::tuple{"AuctionSuccessView", "confirmBtn", "merchants/won"},
              std::tuple{"UISettlementView", "confirmBtn", "merchants/settled"},
              std::tuple{"UISettlementView", "noAdsConfirmBtn", "merchants/settled"},
              std::tuple{"MerchantsEnterprisePop", "biddingBtn", "merchants/auction"}}) {
            if (const auto* b = screen.Find(button, window)) {
                h.Tap(*b, feature);
                merchantsWaitUntil_ = h.Now() + 3;  // the next window comes up
                return Outcome::Useful;
            }
        }
        if (h.Now() < merchantsWaitUntil_) return Outcome::Other;
        if (screen.Shows("UIMerchantsView") && !screen.Shows("UISupervisorView")) {
            auto once = [&](const ScreenButton* b, const std::string& key, double pause, const char* feature) {
                if (!b || h.CoolingDown(key)) return false;
                h.CoolDown(key, pause);
                h.Tap(*b, feature);
                return true;
            };
            for (const auto* b : screen.FindAll("settleBtn", "UIMerchantsView"))
                if (once(b, Key(*b), 5, "merchants/settle")) {
                    merchantsWaitUntil_ = h.Now() + 1.5;
                    return Outcome::Useful;
                }
            for (const auto* b : screen.FindAll("setSupBtn", "UIMerchantsView"))
                if (once(b, Key(*b), kSeatEvery, "merchants/seat")) return Outcome::Other;
            for (const auto* b : screen.FindAll("accelerateAdsBtn", "UIMerchantsView"))
                if (once(b, Key(*b), 30, "merchants/speedUp")) return Outcome::Useful;
            if (once(screen.Find("merchantsBtn", "UIMerchantsView"), "merchants/invest", kMerchantsEvery,
                     "merchants/invest")) {
                merchantsWaitUntil_ = h.Now() + 1.5;
                return Outcome::Other;
            }
            h.awayFromVillage = true;  // nothing more to do here: home
            return Outcome::Nothing;
        }
        if (h.awayFromVillage || h.CoolingDown("merchants")) return Outcome::Nothing;
        if (const auto* building = screen.Find("merBuildingBtn", "UIMerchantBuilding")) {
            h.CoolDown("merchants", kMerchantsEvery);
            h.Tap(*building, "merchants/open");
            return Outcome::Other;
        }
        return Outcome::Nothing;
    }

private:
    double merchantsWaitUntil_ = 0;  // a merchants window is on its way until then
    std::string lastBidPrice_;       // the auction's price when we last bid, and when
    double lastBidAt_ = 0;
};

}  // namespace

std::unique_ptr<Round> MakeMerchantsRound(Hands& h) { return std::make_unique<MerchantsRound>(h); }

}  // namespace Autoplay
