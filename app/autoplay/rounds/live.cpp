// One live stream after the stock is bought: from the e-commerce building's panel through the
// preparation's start, the live runs out (a prop held is given once, and the live's video may be
// watched for a better rate), and its result is received, after a failure now and then through
// the video that pays the loss back.
#include <string_view>

#include "app/autoplay/rounds/rounds.h"
#include "engine/core/node.h"

namespace Autoplay {
namespace {

constexpr double kNoLivesPause = 600;
// How often the live's video is watched when a prop was given already, and how often a failure's
// loss is taken back through its video (the plain receive is taken otherwise).
constexpr double kLiveVideoWithProp = 0.5;
constexpr double kRecoveryVideo = 2.0 / 3;

class LiveRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        // A failure offers its loss back for a video, once a result: a failed video leaves the
        // plain receive.
        if (const ScreenButton* video = screen.Find("addsReceiveBtn", "UILiveResult"); video && !recoveryTried_) {
            recoveryTried_ = true;
            if (h.Chance(kRecoveryVideo)) {
                liveDone_ = true;
                h.observer.Claiming(screen, *video, true, false);
                h.Tap(*video, "live/recoveryVideo");
                return Outcome::Useful;
            }
        }
        for (const char* receive : {"successReceiveBtn", "failureReceiveBtn"})
            if (const ScreenButton* btn = screen.Find(receive, "UILiveResult")) {
                liveDone_ = true;
                // A success shows what it pays; a failure shows its loss and may play the recovery
                // video first, so its pay is only kept apart from a pop-up that came up meanwhile.
                const bool success = std::string_view(receive) == "successReceiveBtn";
                h.observer.Claiming(screen, *btn, !success, success);
                h.Tap(*btn, "live/received");
                return Outcome::Useful;
            }
        if (screen.Shows("UILive") && !livePropGiven_)
            for (const char* prop : {"prop_0", "prop_1", "prop_2", "prop_3"})
                if (const ScreenButton* btn = screen.Find(prop, "UILive");
                    btn && ReadAmount(TextAt(*btn->node, "num")) > 0) {
                    livePropGiven_ = true;
                    h.Tap(*btn, "live/prop");
                    return Outcome::Useful;
                }
        // The live's video, once a live: always when no prop helped the rate, else now and then.
        if (const ScreenButton* video = screen.Find("adsBtn", "UILive"); video && !liveVideoTried_) {
            liveVideoTried_ = true;
            if (!livePropGiven_ || h.Chance(kLiveVideoWithProp)) {
                h.Tap(*video, "live/video");
                return Outcome::Useful;
            }
        }
        if (screen.Shows("UILive") || screen.Shows("UILiveResult")) return Outcome::Other;  // the live runs
        if (anchorStep_ == AnchorStep::Asked && screen.Shows("UISupervisorView")) {
            // The roster of anchors: the first other owned supervisor hosts; with none, back.
            if (const ScreenButton* choose = screen.Find("multiFuncBtn", "UISupervisorView")) {
                anchorStep_ = AnchorStep::Done;
                h.Tap(*choose, "live/anchor");
                return Outcome::Useful;
            }
            if (h.Now() - anchorAskedAt_ < 2) return Outcome::Other;  // its cards are being laid out
            anchorStep_ = AnchorStep::Done;
            if (const ScreenButton* back = screen.Find("backBtn", "UISupervisorView"))
                h.Tap(*back, "UISupervisorView/backBtn");
            return Outcome::Other;
        }
        if (!h.stockBought || liveDone_ || h.CoolingDown("live")) return Outcome::Nothing;
        if (const ScreenButton* change = screen.Find("changeBtn", "UILivePreparation");
            change && anchorStep_ != AnchorStep::Done) {
            if (anchorStep_ == AnchorStep::Todo) {
                anchorStep_ = AnchorStep::Asked;
                anchorAskedAt_ = h.Now();
                h.Tap(*change, "live/changeAnchor");
                return Outcome::Other;
            }
            if (h.Now() - anchorAskedAt_ < 3) return Outcome::Other;  // the roster is on its way
            anchorStep_ = AnchorStep::Done;
        }
        if (const ScreenButton* start = screen.Find("startLiveBtn", "UILivePreparation")) {
            h.CoolDown("live", Hands::kRefusalPause);
            livePropGiven_ = false;
            liveVideoTried_ = false;
            recoveryTried_ = false;
            h.Tap(*start, "live/started");
            return Outcome::Useful;
        }
        if (const ScreenButton* open = screen.Find("openLiveBtn", "UIECom")) {
            h.Tap(*open, "live/open");
            return Outcome::Other;
        }
        // The panel without its live button: the lives are used up until they come back, so the
        // panel is looked at again a while later.
        if (screen.Shows("UIECom") && !screen.Shows("UIMarketDes") && visited_) {
            visited_ = false;
            h.CoolDown("liveBuilding", kNoLivesPause);
        }
        if (!screen.Shows("UIBackGround") || h.CoolingDown("liveBuilding")) return Outcome::Nothing;
        const ScreenButton* building = screen.Find("ecomBuildingBtn", "UIEComBuilding");
        if (!building) return Outcome::Nothing;
        visited_ = true;
        h.CoolDown("liveBuilding", Hands::kRefusalPause);
        h.awayFromVillage = true;
        h.Tap(*building, "live/building");
        return Outcome::Other;
    }

private:
    bool liveDone_ = false;
    bool visited_ = false;         // the e-commerce building was opened for a live
    bool livePropGiven_ = false;   // one prop a live, when the player holds one
    bool liveVideoTried_ = false;  // the live's video was considered (it is offered once a live)
    bool recoveryTried_ = false;   // the result's recovery video was considered
    // Once a session the live's anchor is switched in the roster before the start.
    enum class AnchorStep { Todo, Asked, Done } anchorStep_ = AnchorStep::Todo;
    double anchorAskedAt_ = 0;
};

}  // namespace

std::unique_ptr<Round> MakeLiveRound(Hands& h) { return std::make_unique<LiveRound>(h); }

}  // namespace Autoplay
