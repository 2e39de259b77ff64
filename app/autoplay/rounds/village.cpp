// The village's own loop: the committee's rise, the buildings' gold, founding on the signs whose
// price the gold covers, and upgrading the building of best value.
#include <map>

#include "app/autoplay/rounds/rounds.h"
#include "engine/core/node.h"

namespace Autoplay {
namespace {

constexpr double kCollectEvery = 8;  // seconds between two collections of one building

class CollectRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        // The committee's rise comes first: it opens the next buildings.
        if (const auto* rise = screen.Find("upgradeBtn", "UICommittee")) {
            h.Tap(*rise, "committee/rise");
            return Outcome::Useful;
        }
        for (const auto* button : screen.FindAll("recycleGoldButton", "UIProductBuilding")) {
            // The gold bubble over the building says there is something to collect.
            if (!Drawn(screen, button->node->Find("recycleGoldImage"))) continue;
            const std::string key = Key(*button);
            auto it = lastCollect_.find(key);
            if (it != lastCollect_.end() && h.Now() - it->second < kCollectEvery) continue;
            lastCollect_[key] = h.Now();
            h.Tap(*button, "building/collect");
            return Outcome::Useful;
        }
        return Outcome::Nothing;
    }

private:
    std::map<std::string, double> lastCollect_;
};

// A touch that only brought up a refusal (the conditions sheet) is not repeated for a while.
class FoundRound : public Round {
public:
    using Round::Round;

    void Look(const ScreenSnapshot& screen) override {
        // A sign tapped on the last look that only brought up its conditions is left for a while.
        // Only a sign that was not refused did something.
        if (lastSign_.empty()) return;
        if (screen.Shows("UIBuildingDetails"))
            h.CoolDown(lastSign_, Hands::kRefusalPause);
        else
            h.Useful(lastSignAt_);
        lastSign_.clear();
    }

    Outcome Step(const ScreenSnapshot& screen) override {
        // The gold in the top bar against the price on the sign.
        const auto gold = TopBarAmount(screen, "TopBar/tokenObj/goldText");
        for (const auto* sign : screen.FindAll("buildBtn", "UIBackGround")) {
            const std::string key = Key(*sign);
            if (h.CoolingDown(key)) continue;
            const auto cost = ReadAmount(TextAt(*sign->node, "costTxt"));
            if (gold && cost && *cost > *gold) continue;
            lastSign_ = key;
            lastSignAt_ = h.Now();
            h.Tap(*sign, "building/found");
            return Outcome::Other;
        }
        return Outcome::Nothing;
    }

private:
    std::string lastSign_;  // a sign tapped last look, to see whether a refusal came up
    double lastSignAt_ = 0;
};

class UpgradeRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        // Best value: the building that earns least, whose next level costs least.
        const ScreenButton* best = nullptr;
        double bestOutput = 0;
        for (const auto* button : screen.FindAll("upgradeBtn", "UIProductBuilding")) {
            const engine::Node* root = WindowRoot(*button->node);
            const double output = root ? ReadAmount(TextAt(*root, "goldDisTxt")).value_or(0) : 0;
            if (!best || output < bestOutput) best = button, bestOutput = output;
        }
        if (!best) return Outcome::Nothing;
        h.Tap(*best, "building/upgrade");
        return Outcome::Useful;
    }
};

// The village has two screens, and the arrows switch between them: a player looks at the other
// one now and then, and at once when this one offers nothing.
class RoamRound : public Round {
public:
    RoamRound(Hands& h, double after) : Round(h), after_(after) {}

    Outcome Step(const ScreenSnapshot& screen) override {
        constexpr int kSettleFrames = 15;  // the map slides for 0.3 s: the next look waits for it
        if (h.Now() - h.lastRoam < after_) return Outcome::Nothing;
        for (const char* name : {"rightBtn", "liftBtn"}) {
            if (const ScreenButton* arrow = screen.Find(name, "UIArrow")) {
                h.lastRoam = h.Now();
                h.Tap(*arrow, std::string("UIArrow/") + name);
                h.wait = kSettleFrames;
                return Outcome::Other;
            }
        }
        return Outcome::Nothing;
    }

private:
    double after_;
};

}  // namespace

std::unique_ptr<Round> MakeCollectRound(Hands& h) { return std::make_unique<CollectRound>(h); }
std::unique_ptr<Round> MakeFoundRound(Hands& h) { return std::make_unique<FoundRound>(h); }
std::unique_ptr<Round> MakeUpgradeRound(Hands& h) { return std::make_unique<UpgradeRound>(h); }
std::unique_ptr<Round> MakeRoamRound(Hands& h, double after) { return std::make_unique<RoamRound>(h, after); }

}  // namespace Autoplay
