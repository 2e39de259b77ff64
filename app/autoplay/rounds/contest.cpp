// The beauty contest, from the business hub's stage page: enrol in the first stage, join with
// the chosen beauty, cheer (and fire a lit gun) until the result, with one present held given
// from the presents window, collect. One contest now and then.
#include <set>

#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

constexpr double kIdleContestRevisit = 300;  // a contest without anything to join with waits this long

class ContestRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        // A pop-up over the contest (a reward, a toast's window) is answered first.
        static const std::set<std::string> contest = {
            "UIManoView",          "UIBeautyStageView",  "UIBeautyParticipateView",
            "UIBeautyContestView", "UIBeautyResultView", "UIPresentView"};
        if (!screen.Windows().empty() && !contest.count(screen.Windows().back()) &&
            !IsVillageLayer(screen.Windows().back()))
            return Outcome::Nothing;
        if (const auto* collect = screen.Find("getRewardBtn", "UIBeautyResultView")) {
            presentGiven_ = false;
            h.Tap(*collect, "beauty/collect");
            return Outcome::Useful;
        }
        if (screen.Shows("UIPresentView")) {
            // A present the player holds (its cell counts more than none) is given once.
            for (const auto* cell : Prefixed(screen, "cell", "UIPresentView")) {
                if (presentGiven_ || !(ReadAmount(TextAt(*cell->node, "number")) > 0)) continue;
                presentGiven_ = true;
                h.Tap(*cell, "beauty/present");
                return Outcome::Useful;
            }
            presentGiven_ = true;
            if (const auto* back = screen.Find("backBtn", "UIPresentView")) h.Tap(*back, "UIPresentView/backBtn");
            return Outcome::Other;
        }
        if (screen.Shows("UIBeautyContestView")) {
            if (const auto* present = screen.Find("presentBtn", "UIBeautyContestView"); present && !presentGiven_) {
                h.Tap(*present, "UIBeautyContestView/presentBtn");
                return Outcome::Other;
            }
            for (const char* name : {"fireBtn", "gun0", "gun1", "gun2", "gun3", "gun4", "supportBtn"})
                if (const auto* button = screen.Find(name, "UIBeautyContestView")) {
                    h.Tap(*button, std::string("beauty/") + name);
                    return Outcome::Useful;
                }
            return Outcome::Other;  // the ready phase, or the gun bar swapping
        }
        if (screen.Shows("UIBeautyParticipateView")) {
            if (const auto* join = screen.Find("joinBtn", "UIBeautyParticipateView")) {
                h.Tap(*join, "beauty/join");
                return Outcome::Useful;
            }
            // The list chooses its beauty on its first frame: a moment's look first.
            if (entrySeenAt_ < 0) entrySeenAt_ = h.Now();
            if (h.Now() - entrySeenAt_ < 1.0) return Outcome::Other;
            entrySeenAt_ = -1;
            // No beauty to send yet: one piece ad on a card towards her, then back.
            if (const auto* ad = screen.Find("adsBtn", "UIBeautyParticipateView");
                ad && !h.CoolingDown("contest/pieceAd")) {
                h.CoolDown("contest/pieceAd", kIdleContestRevisit);
                h.Tap(*ad, "beauty/pieceAd");
                return Outcome::Useful;
            }
            // Nothing to join with (no attempt left, or no beauty owned): back, and the contest waits.
            h.CoolDown("contest", kIdleContestRevisit);
            if (const auto* back = screen.Find("backBtn", "UIBeautyParticipateView"))
                h.Tap(*back, "UIBeautyParticipateView/backBtn");
            return Outcome::Other;
        }
        entrySeenAt_ = -1;
        if (!screen.Shows("UIBeautyStageView") || h.CoolingDown("contest")) return Outcome::Nothing;
        const auto* enrol = screen.Find("enrollBtn", "UIBeautyStageView");
        if (!enrol) return Outcome::Nothing;
        h.CoolDown("contest", kIdleContestRevisit);
        h.Tap(*enrol, "beauty/enrol");
        return Outcome::Other;
    }

private:
    double entrySeenAt_ = -1;
    bool presentGiven_ = false;  // one present a contest  // when the contest's entry window was first seen
};

}  // namespace

std::unique_ptr<Round> MakeContestRound(Hands& h) { return std::make_unique<ContestRound>(h); }

}  // namespace Autoplay
