// Supervisors: the detail window levels up while it can, the roster opened for a building seats
// the first idle supervisor, a browsing roster watches one piece ad and opens the card with a red
// dot; the roster and the buildings' empty seats are looked at now and then.
#include "app/autoplay/rounds/rounds.h"
#include "engine/core/node.h"

namespace Autoplay {
namespace {

constexpr double kSeatEvery = 180;         // seconds between two looks for a building's supervisor
constexpr double kRemoveLookEvery = 1800;  // seconds between two looks at a seated supervisor's picture
constexpr double kDetailEvery = 300;       // seconds between two looks at a card's detail without a badge

class SupervisorRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        // A pop-up over the supervisor windows (a level's rewards, new pieces) is answered first.
        const auto& windows = screen.Windows();
        if (!windows.empty()) {
            const std::string& top = windows.back();
            if (top != "UISpvsrDetailView" && top != "UISupervisorView" && top != "UISkinView" && !IsVillageLayer(top))
                return Outcome::Nothing;
        }
        // The wardrobe: a skin owned and not worn is put on; the cards are looked through first,
        // and each skin on sale is asked for once a visit (the wardrobe refuses what the pieces or
        // diamonds do not pay for).
        if (!screen.Shows("UISkinView")) {
            wardrobeLooks_ = 0;
            buyAsked_ = -1;
        }
        if (screen.Shows("UISkinView")) {
            if (const auto* wear = screen.Find("changeBtn", "UISkinView")) {
                h.Tap(*wear, "supervisor/wearSkin");
                return Outcome::Useful;
            }
            if (const auto* buy = screen.Find("buyBtn", "UISkinView"); buy && buyAsked_ < wardrobeLooks_) {
                buyAsked_ = wardrobeLooks_;
                h.Tap(*buy, "UISkinView/buyBtn");
                return Outcome::Other;
            }
            const auto cards = screen.FindAll("selfBtn", "UISkinView");
            if (wardrobeLooks_ < 2 * static_cast<int>(cards.size())) {
                h.Tap(*cards[static_cast<std::size_t>(wardrobeLooks_++) % cards.size()], "supervisor/skinCard");
                return Outcome::Other;
            }
            if (const auto* back = screen.Find("backBtn", "UISkinView")) {
                h.Tap(*back, "UISkinView/backBtn");
                return Outcome::Other;
            }
        }
        if (screen.Shows("UISpvsrDetailView")) {
            if (const auto* up = screen.Find("levelUpBtn", "UISpvsrDetailView")) {
                h.Tap(*up, "supervisor/levelUp");
                return Outcome::Useful;
            }
            if (const auto* wardrobe = screen.Find("skinBtn", "UISpvsrDetailView");
                wardrobe && !h.CoolingDown(Key(*wardrobe))) {
                h.CoolDown(Key(*wardrobe), kSeatEvery);
                h.Tap(*wardrobe, "supervisor/wardrobe");
                return Outcome::Other;
            }
            if (const auto* back = screen.Find("backBtn", "UISpvsrDetailView")) {
                h.Tap(*back, "UISpvsrDetailView/backBtn");
                return Outcome::Other;
            }
        }
        if (screen.Shows("UISupervisorView")) {
            // A working supervisor's card carries its badge; an idle one's does not.
            for (const auto* choose : screen.FindAll("multiFuncBtn", "UISupervisorView")) {
                const engine::Node* card = choose->node->parent();
                if (card && Drawn(screen, card->Find("desBtn"))) continue;
                h.Tap(*choose, "supervisor/seat");
                return Outcome::Useful;
            }
            // The cards learn their ads left from the server: a moment's look first.
            if (rosterSeenAt_ < 0) rosterSeenAt_ = h.Now();
            if (h.Now() - rosterSeenAt_ < 1.0) return Outcome::Other;
            if (!rosterAdWatched_) {
                if (const auto* ad = screen.Find("adsBtn", "UISupervisorView")) {
                    rosterAdWatched_ = true;
                    h.Tap(*ad, "supervisor/pieceAd");
                    return Outcome::Useful;
                }
            }
            const auto cards = screen.FindAll("selfbtn", "UISupervisorView");
            for (const auto* info : cards) {
                const engine::Node* card = info->node->parent();
                if (!card || !Drawn(screen, card->Find("redDot")) || h.CoolingDown(Key(*info))) continue;
                h.CoolDown(Key(*info), kSeatEvery);
                h.Tap(*info, "supervisor/detail");
                return Outcome::Other;
            }
            // Now and then the next card's detail, for its level and its wardrobe.
            if (!cards.empty() && h.TryNow("supervisor/nextDetail", kDetailEvery)) {
                h.Tap(*cards[static_cast<std::size_t>(detailTurn_++) % cards.size()], "supervisor/detail");
                return Outcome::Other;
            }
            if (const auto* back = screen.Find("backBtn", "UISupervisorView")) {
                h.Tap(*back, "UISupervisorView/backBtn");
                return Outcome::Other;
            }
        }
        rosterAdWatched_ = false;
        rosterSeenAt_ = -1;
        if (h.awayFromVillage || !screen.Shows("UIBackGround")) return Outcome::Nothing;
        if (const auto* roster = screen.Find("spvsrBtn", "UITopInfoView"); roster && !h.CoolingDown("roster")) {
            h.CoolDown("roster", kSeatEvery);
            h.Tap(*roster, "UITopInfoView/spvsrBtn");
            return Outcome::Other;
        }
        // Now and then a seated supervisor's picture on its building, which offers the removal.
        if (const auto* seated = screen.Find("supervisorImageBtn", "UIProductBuilding");
            seated && h.TryNow("supervisor/seated", kRemoveLookEvery)) {
            h.Tap(*seated, "supervisor/seatedLook");
            return Outcome::Other;
        }
        for (const auto* seat : screen.FindAll("setSupervisorBtn", "UIProductBuilding")) {
            const std::string key = Key(*seat);
            if (h.CoolingDown(key)) continue;
            h.CoolDown(key, kSeatEvery);
            h.Tap(*seat, "building/seat");
            return Outcome::Other;
        }
        return Outcome::Nothing;
    }

private:
    bool rosterAdWatched_ = false;  // one piece ad per look at the roster
    double rosterSeenAt_ = -1;      // when the roster on screen was first seen
    int wardrobeLooks_ = 0;         // cards looked at in this showing of the wardrobe
    int buyAsked_ = -1;             // the last of those cards whose skin was asked for
    int detailTurn_ = 0;            // the card whose detail is looked at next
};

}  // namespace

std::unique_ptr<Round> MakeSupervisorRound(Hands& h) { return std::make_unique<SupervisorRound>(h); }

}  // namespace Autoplay
