// When there is nothing else to do, the player tries once what the menu, the side buttons and the
// map offer, each again after a while (a tab locked the first time may have opened since).
#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

constexpr double kExploreEvery = 15;          // seconds between two looks at another feature
constexpr double kFeatureRevisitEvery = 300;  // a feature looked at (perhaps still locked) is tried again after this

struct Feature {
    const char* window;
    const char* button;
    bool leavesVillage;
};
const std::vector<Feature>& Features() {
    static const std::vector<Feature> features = {
        {"UITopInfoView", "villageInfoBtn", false},
        {"UITopInfoView", "plotsInfoBtn", false},
        {"UITopInfoView", "SignBtn", false},
        {"UITopInfoView", "UITask_RuneBtn", false},
        {"UITopInfoView", "luckDrawBtn", false},
        {"UITopInfoView", "spvsrBtn", false},
        {"UITopInfoView", "buildTowerBtn", false},
        {"UIBackGround", "statueBtn", false},
        {"UIMenu", "ManoBtn", true},
        {"UIMenu", "PVEBtn", true},
        {"UIMenu", "PVPBtn", true},
        {"UIMenu", "IslandBtn", true},
    };
    return features;
}

class ExploreRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        if (h.Now() - last_ < kExploreEvery || GuideRunning()) return Outcome::Nothing;
        for (const auto& feature : Features()) {
            const std::string name = std::string(feature.window) + "/" + feature.button;
            if (auto it = h.explored.find(name); it != h.explored.end() && h.Now() - it->second < kFeatureRevisitEvery)
                continue;
            const ScreenButton* button = screen.Find(feature.button, feature.window);
            if (!button) continue;
            h.explored[name] = h.Now();
            last_ = h.Now();
            // A locked tab keeps the player in the village.
            h.awayFromVillage = feature.leavesVillage && Clickable(*button);
            h.Tap(*button, name);
            return Outcome::Other;
        }
        return Outcome::Nothing;
    }

private:
    double last_ = -1e9;
};

}  // namespace

std::unique_ptr<Round> MakeExploreRound(Hands& h) { return std::make_unique<ExploreRound>(h); }

}  // namespace Autoplay
