#pragma once
// The autoplayer's player: looks at the screen a few times a second and, like a person, touches
// what it sees through the touch input only.
//   1. When the guide shows, it follows it: taps where the hand points, holds where the still
//      hand holds, slides the way the sliding hand goes, taps the talk box to go on.
//   2. Otherwise, in this order: answers pop-ups (claims rewards, sometimes doubled by video,
//      closes notices), returns to the village from other pages, raises the committee, collects
//      the buildings' gold, founds on signs, upgrades the building of best value, looks at the
//      village's other screen now and then, taps hidden objects on the map, opens the task window
//      when its badge is up, and when there is nothing else uses once what the menu, the side
//      buttons and the map offer.
// A touch that only brought up a refusal (the conditions sheet) is not repeated for a while.
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>

#include "app/autoplay/observer.h"
#include "app/autoplay/screen.h"
#include "app/autoplay/touch.h"

namespace Autoplay {

class Player {
public:
    // Looks at the screen every this many frames (a quick player, about 4 times a second).
    static constexpr int kLookFrames = 8;

    Player(Observer& observer, std::uint32_t seed);

    // Once a frame, in the input phase.
    void Frame();
    // Ends the session: an open idle stretch goes into the report.
    void Finish(PlayReport& report);

    int Taps() const { return finger_.Gestures(); }

private:
    enum class Outcome { Nothing, Useful, Other };

    Outcome Decide(const ScreenSnapshot& screen);
    Outcome FollowGuide(const ScreenSnapshot& screen);
    Outcome AnswerPopUp(const ScreenSnapshot& screen);
    Outcome GoHome(const ScreenSnapshot& screen);
    Outcome Collect(const ScreenSnapshot& screen);
    Outcome Supervise(const ScreenSnapshot& screen);
    Outcome UseCharms(const ScreenSnapshot& screen);
    Outcome Found(const ScreenSnapshot& screen);
    Outcome Upgrade(const ScreenSnapshot& screen);
    Outcome Explore(const ScreenSnapshot& screen);
    Outcome BuyPolicy(const ScreenSnapshot& screen);
    Outcome BuyStock(const ScreenSnapshot& screen);
    Outcome Live(const ScreenSnapshot& screen);
    Outcome PlayPVE(const ScreenSnapshot& screen);
    Outcome Tasks(const ScreenSnapshot& screen);
    Outcome VisitTower(const ScreenSnapshot& screen);
    Outcome Merchants(const ScreenSnapshot& screen);
    Outcome PlayContest(const ScreenSnapshot& screen);
    Outcome Roam(const ScreenSnapshot& screen, double after);
    Outcome RoamNow(const ScreenSnapshot& screen);
    Outcome RoamIdle(const ScreenSnapshot& screen);

    void Tap(const ScreenButton& button, const std::string& feature = {});
    bool CoolingDown(const std::string& key) const;
    // Something was done at `at`: a pause longer than the listed one before it goes into the report.
    void Useful(double at);
    double Now() const { return observer_.Now(); }

    Observer& observer_;
    Finger finger_;
    std::mt19937 random_;
    int wait_ = 1;

    // A sign tapped last look, to see whether a refusal came up.
    std::string lastSign_;
    double lastSignAt_ = 0;
    std::map<std::string, double> cooldownUntil_;
    bool rosterAdWatched_ = false;  // one piece ad per look at the roster
    double rosterSeenAt_ = -1;      // when the roster on screen was first seen
    double entrySeenAt_ = -1;       // when the contest's entry window was first seen
    int wardrobeLooks_ = 0;         // cards looked at in this showing of the wardrobe
    bool charmTabSeen_ = false;     // the charm tab was opened in this showing of its window
    std::map<std::string, double> lastCollect_;
    std::map<std::string, double> explored_;  // a feature's button and when it was last tried
    double lastExplore_ = -1e9;
    double lastRoam_ = 0;
    bool awayFromVillage_ = false;
    int homeTries_ = 0;
    std::string guideSeen_;
    // The policy window's round: opened, buy tapped, confirm tapped, refused; one policy is bought.
    enum class PolicyStep { Closed, Buying, Confirmed, Refused } policyStep_ = PolicyStep::Closed;
    bool policyBought_ = false;
    // The e-commerce round: the building opens its tab, an offer its purchase window, the
    // slider a count; one purchase is made.
    bool stockBought_ = false, stockSlid_ = false;
    bool liveDone_ = false;
    int liveVisits_ = 0;  // the e-commerce building opened for a live
    bool livePropGiven_ = false;  // one prop a live, when the player holds one
    // Once a session the live's anchor is switched in the roster before the start.
    enum class AnchorStep { Todo, Asked, Done } anchorStep_ = AnchorStep::Todo;
    double anchorAskedAt_ = 0;
    bool secretShopSeen_ = false;
    // The PVE map's round: the current point's panel, one dispatch, a challenge when it can win.
    bool pveDispatched_ = false;
    bool pveLeaving_ = false;
    int pveBackPoint_ = -1;
    // The tower's round: each step once, then closed; `looks` and `waits` bound the waiting.
    struct TowerRound {
        bool built = false, accepted = false, sawFriends = false, helped = false, done = false;
        int looks = 0, waits = 0;
    } tower_;
    double merchantsWaitUntil_ = 0;  // a merchants window is on its way until then
    std::string lastBidPrice_;       // the auction's price when we last bid, and when
    double lastBidAt_ = 0;

    double lastUseful_ = 0;
    std::vector<IdlePeriod> idle_;
};

}  // namespace Autoplay
