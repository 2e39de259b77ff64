#include "app/autoplay/player.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/node.h"
#include "competitions/pve/ui_pve_controller.h"
#include "engine/sdk/rewarded_video.h"
#include "framework/ui/my_button.h"
#include "player/top_info_controller.h"
#include "player/tutorial/tutorial_controller.h"
#include "framework/ui/ui_base.h"
#include "player/tutorial/tutorial_view.h"

namespace Autoplay {
namespace {

constexpr double kRefusalPause = 60;     // a sign that was refused is left alone this long
constexpr double kSeatEvery = 180;      // seconds between two looks for a building's supervisor
constexpr double kCollectEvery = 8;      // seconds between two collections of one building
constexpr double kExploreEvery = 15;     // seconds between two looks at another feature
constexpr double kRevisitEvery = 300;   // a feature looked at (perhaps still locked) is tried again after this
constexpr double kRoamEvery = 20;        // seconds on one screen of the village before a look at the other
constexpr double kRoamIdle = 4;          // the same when this screen offers nothing
constexpr int kRoamSettleFrames = 15;    // the map slides for 0.3 s: the next look waits for it
constexpr int kHoldFrames = 75;          // a hold step: 2.5 s on the button
constexpr int kSlideFrames = 12;
constexpr double kDoubleChance = 0.3;    // how often a claim is doubled by watching a video
constexpr double kCheapestPolicy = 100;  // diamonds: the policy the window selects first
constexpr double kMerchantsEvery = 90;   // seconds between two visits of the merchants' page
constexpr double kPVEEvery = 120;        // seconds between two visits of the PVE map
constexpr double kTasksEvery = 60;       // seconds between two looks at the task window's badge

// What answers a pop-up, in the order a player would pick.
struct Answer {
    const char* window;
    std::vector<const char*> buttons;
    bool claims;
    // The last button closes the window and may be used again; a page without one is left
    // through the menu once each of its buttons has been used.
    bool lastCloses = true;
};
const std::vector<Answer>& Answers() {
    static const std::vector<Answer> answers = {
        {"UIOfflineRevenue", {"adsReceiveBtn", "receiveBtn"}, true},
        {"UIShowRewardsView", {"doubleBtn", "sureBtn", "normalBtn_Green", "normalBtn_Gray", "closeButton"}, true},
        {"UIADUFOView", {"GetRewardsBtn"}, true},
        {"UIMessageBoxView", {"myButtonSure"}, true},
        {"UITalkView", {"nextBtn"}, false},
        {"UITalkPlotView", {"nextBtn"}, false},
        {"UIBuildingDetails", {"closeBtn"}, false},
        {"UIDescription", {"confirmBtn"}, false},
        {"UIToolTipView", {"btnClose"}, false},
        {"UIVillageInfoChangeName", {"randomButton", "closeButton"}, false},
        {"UIVillageInfoView", {"copyIDBtn", "musicBtn", "playerChangeNameBtn", "closeBtn"}, false},
        // The lucky draw: a ticket video when no ticket is held, one spin, then close.
        {"UILuckDraw", {"startBtn", "playAdsBtn", "closeBtn"}, false},
        {"UIGiftPacks", {"adsReceiveBtn", "closeBtn"}, false},
        // The sign-in: today's cell when it can be claimed (the claim closes the window), else close.
        {"UISignInView", {"clickBtn", "closeBtn"}, false},
        {"UISecretShopView", {"closeBtn"}, false},
        // The island: the day's swimsuit pieces, a building built or raised when the bars allow it.
        {"UIIslandDevelopmentView",
         {"CloseBuildingTipsWindowBtn", "CloseUpgradeWindow", "getRewardBtn", "unlockBtn", "upgradeBtn", "CloseBtn"},
         false},
        {"Rune_HDView", {"button"}, false},
        // The plot info: one challenge when it is open to the player, else close (the guide's
        // introduction too).
        {"UIPlotInfoView", {"pkButton", "NewCloseBtn", "closeBtn"}, false},
        // The task page: the chest when due and its opening, a hidden task's stage, every finished row.
        {"UITaskView", {"chestButton", "highChestButton", "btnGetHideRewards", "myButton"}, false},
        {"UITask_Rune", {"CloseBtn"}, false},
        // The charm city: the leaderboard and its rules first, then the current stage's challenge
        // into the arena, one duel and a look at the history.
        {"UICharmCity", {"rankBtn", "btnChallage"}, false, false},
        {"UICharmCityRank", {"pkBtn", "closeRecordBtn", "recordBtn", "closeBtn"}, false},
        {"UICharmCityIntegralRank", {"btnRecord", "btnClose"}, false},
    };
    return answers;
}

// Features beyond the village's own loop, tried when there is nothing else to do, each again
// after a while (a tab locked the first time may have opened since).
struct Feature {
    const char* window;
    const char* button;
    bool leavesVillage;
};
const std::vector<Feature>& Features() {
    static const std::vector<Feature> features = {
        {"UITopInfoView", "villageInfoBtn", false}, {"UITopInfoView", "plotsInfoBtn", false},
        {"UITopInfoView", "SignBtn", false},        {"UITopInfoView", "UITask_RuneBtn", false},
        {"UITopInfoView", "luckDrawBtn", false},    {"UITopInfoView", "spvsrBtn", false},
        {"UITopInfoView", "buildTowerBtn", false},
        {"UIBackGround", "statueBtn", false},
        {"UIMenu", "ManoBtn", true},                {"UIMenu", "PVEBtn", true},
        {"UIMenu", "PVPBtn", true},                 {"UIMenu", "IslandBtn", true},
        {"UIGift", "btnGiftPacks", false},
        {"EggView", "MyBtn", false},
    };
    return features;
}

// The windows that make up the village screen itself (never closed as pop-ups).
bool IsVillageLayer(const std::string& window) {
    static const std::set<std::string> layers = {"UIBackGround", "UITopInfoView", "UIMenu", "UIArrow", "UICommittee",
                                                 "UIProductBuilding", "TutorialView",
                                                 "UIEComBuilding", "UIMerchantBuilding"};
    return layers.count(window) > 0;
}

// A guide sequence is under way (between its steps too): nothing else is opened meanwhile.
bool GuideRunning() {
    return Game::TutorialController::HasInstance() && !Game::TutorialController::Instance().GetTutorialState();
}

bool Drawn(const ScreenSnapshot& screen, const engine::Node* node) { return node && screen.Drawn(node); }

// The window's top node of a button.
const engine::Node* WindowRoot(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent())
        if (n->GetComponent<Framework::UIBase>()) return n;
    return nullptr;
}

std::string Key(const ScreenButton& b) {
    const engine::Node* root = WindowRoot(*b.node);
    char where[32];
    std::snprintf(where, sizeof(where), "@%d,%d", static_cast<int>(b.at.x), static_cast<int>(b.at.y));
    return b.window + "/" + b.name + (root ? "/" + TextAt(*root, "buildingName") : std::string{}) + where;
}

}  // namespace

Player::Player(Observer& observer, std::uint32_t seed) : observer_(observer), random_(seed) {
    lastUseful_ = observer_.Now();
}

void Player::Frame() {
    finger_.Frame();
    if (finger_.Busy() || --wait_ > 0) return;
    wait_ = kLookFrames;
    // A video being watched fills the screen: wait for its end.
    if (engine::sdk::RewardedVideo::IsPlaying()) return;
    // A claimed reward is watched until it has landed.
    if (observer_.ClaimPending()) return;
    const ScreenSnapshot screen = ScreenSnapshot::Take();
    observer_.Saw(screen);
    if (Decide(screen) == Outcome::Useful) Useful(Now());
}

void Player::Useful(double at) {
    if (at - lastUseful_ > PlayReport::kIdleListed) idle_.push_back({lastUseful_, at});
    lastUseful_ = std::max(lastUseful_, at);
}

void Player::Finish(PlayReport& report) {
    const double now = Now();
    if (now - lastUseful_ > PlayReport::kIdleListed) idle_.push_back({lastUseful_, now});
    report.idle.insert(report.idle.end(), idle_.begin(), idle_.end());
    idle_.clear();
    report.taps += finger_.Gestures();
}

void Player::Tap(const ScreenButton& button, const std::string& feature) {
    finger_.Tap(button.at);
    if (!feature.empty()) observer_.Used(feature);
}

bool Player::CoolingDown(const std::string& key) const {
    auto it = cooldownUntil_.find(key);
    return it != cooldownUntil_.end() && Now() < it->second;
}

Player::Outcome Player::Decide(const ScreenSnapshot& screen) {
    // A sign tapped on the last look that only brought up its conditions is left for a while.
    // Only a sign that was not refused did something.
    if (!lastSign_.empty()) {
        if (screen.Shows("UIBuildingDetails")) cooldownUntil_[lastSign_] = Now() + kRefusalPause;
        else Useful(lastSignAt_);
        lastSign_.clear();
    }
    for (auto step : {&Player::FollowGuide, &Player::BuyPolicy, &Player::PlayContest, &Player::VisitTower,
                      &Player::BuyStock, &Player::Live, &Player::Supervise, &Player::UseCharms, &Player::PlayPVE, &Player::Merchants,
                      &Player::AnswerPopUp, &Player::GoHome,
                      &Player::Collect, &Player::Found, &Player::Tasks,
                      &Player::RoamNow, &Player::Upgrade, &Player::Explore, &Player::RoamIdle}) {
        const Outcome outcome = (this->*step)(screen);
        if (outcome != Outcome::Nothing) return outcome;
    }
    return Outcome::Nothing;
}

Player::Outcome Player::FollowGuide(const ScreenSnapshot& screen) {
    if (!Game::TutorialController::HasInstance()) return Outcome::Nothing;
    Game::TutorialView* view = Game::TutorialController::Instance().view.Get();
    if (!view || !view->node()->ActiveInHierarchy()) return Outcome::Nothing;
    // What the guide shows decides the gesture: the sliding hand asks for a leftward slide, the
    // still hand for a hold, the pointing hand for a tap where it points, a talk alone for a tap.
    std::string seen;
    if (Drawn(screen, view->sliderHand)) {
        const float y = screen.height / 2;
        finger_.Slide({screen.width * 0.8f, y}, {screen.width * 0.2f, y}, kSlideFrames);
        seen = "slide";
    } else if (Drawn(screen, view->staticHand)) {
        const engine::Vec2 at = screen.CentreOf(*view->staticHand);
        if (!screen.OnScreen(at)) return Outcome::Nothing;
        finger_.Hold(at, kHoldFrames);
        seen = "hold";
    } else if (Drawn(screen, view->Hand)) {
        const engine::Vec2 at = screen.CentreOf(*view->Hand);
        // A hand beyond the screen's edge points where no finger reaches.
        if (!screen.OnScreen(at)) return Outcome::Nothing;
        finger_.Tap(at);
        char where[32];
        std::snprintf(where, sizeof(where), "tap@%d,%d", static_cast<int>(at.x), static_cast<int>(at.y));
        seen = where;
    } else if (view->button && view->button->node()->ActiveInHierarchy()) {
        finger_.Tap(screen.CentreOf(*view->button->node()));
        seen = "talk:" + (view->TalkText ? view->TalkText->text : std::string{});
    } else {
        return Outcome::Nothing;
    }
    observer_.Used("guide");
    // The same guide shown again after a touch is no progress.
    const bool progress = seen != guideSeen_;
    guideSeen_ = seen;
    return progress ? Outcome::Useful : Outcome::Other;
}

Player::Outcome Player::AnswerPopUp(const ScreenSnapshot& screen) {
    guideSeen_.clear();
    if (const auto* skip = screen.Find("SkipBtn")) {
        Tap(*skip, "opening/skip");
        return Outcome::Other;
    }
    if (const auto* retry = screen.Find("OkBtn")) {
        Tap(*retry, "update/retry");
        return Outcome::Other;
    }
    // The topmost pop-up first.
    const auto& windows = screen.Windows();
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        for (const auto& answer : Answers()) {
            if (*w != answer.window) continue;
            for (const char* name : answer.buttons) {
                const ScreenButton* button = screen.Find(name, answer.window);
                if (!button) continue;
                const std::string feature = std::string(answer.window) + "/" + name;
                const bool isDouble = std::string_view(name) == "doubleBtn" || std::string_view(name) == "adsReceiveBtn";
                if (isDouble && std::uniform_real_distribution<double>(0, 1)(random_) >= kDoubleChance) continue;
                // Buttons that only look around are used once; then the pop-up is closed.
                const bool closes = answer.lastCloses && std::string_view(name) == answer.buttons.back();
                if (!answer.claims && !closes && !explored_.emplace(feature, Now()).second) continue;
                if (answer.claims) observer_.Claiming(screen, *button, isDouble);
                Tap(*button, feature);
                return answer.claims ? Outcome::Useful : Outcome::Other;
            }
        }
    }
    // A window the player does not know yet is closed the way such windows close.
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        if (IsVillageLayer(*w)) continue;
        for (const char* name : {"closeBtn", "closeButton", "btnClose", "CloseBtn", "backBtn", "confirmBtn"})
            if (const ScreenButton* close = screen.Find(name, *w)) {
                Tap(*close, *w + "/" + name);
                return Outcome::Other;
            }
    }
    return Outcome::Nothing;
}

Player::Outcome Player::GoHome(const ScreenSnapshot& screen) {
    if (!awayFromVillage_) return Outcome::Nothing;
    // Back from another page through the menu's village tab. A page that never lets go is left
    // after a few tries.
    if (!screen.Shows("UIBackGround")) {
        if (const auto* home = screen.Find("BuildingBtn", "UIMenu"); home && ++homeTries_ < 10) {
            Tap(*home, "UIMenu/BuildingBtn");
            return Outcome::Other;
        }
    }
    if (screen.Shows("UIBackGround") || homeTries_ >= 10) awayFromVillage_ = false, homeTries_ = 0;
    return Outcome::Nothing;
}

Player::Outcome Player::Collect(const ScreenSnapshot& screen) {
    // The committee's rise comes first: it opens the next buildings.
    if (const auto* rise = screen.Find("upgradeBtn", "UICommittee")) {
        Tap(*rise, "committee/rise");
        return Outcome::Useful;
    }
    for (const auto* button : screen.FindAll("recycleGoldButton", "UIProductBuilding")) {
        // The gold bubble over the building says there is something to collect.
        if (!Drawn(screen, button->node->Find("recycleGoldImage"))) continue;
        const std::string key = Key(*button);
        auto it = lastCollect_.find(key);
        if (it != lastCollect_.end() && Now() - it->second < kCollectEvery) continue;
        lastCollect_[key] = Now();
        Tap(*button, "building/collect");
        return Outcome::Useful;
    }
    return Outcome::Nothing;
}

// Supervisors: the detail window levels up while it can, the roster opened for a building seats
// the first idle supervisor, a browsing roster watches one piece ad and opens the card with a red
// dot; the roster and the buildings' empty seats are looked at now and then.
Player::Outcome Player::Supervise(const ScreenSnapshot& screen) {
    // A pop-up over the supervisor windows (a level's rewards, new pieces) is answered first.
    const auto& windows = screen.Windows();
    if (!windows.empty()) {
        const std::string& top = windows.back();
        if (top != "UISpvsrDetailView" && top != "UISupervisorView" && top != "UISkinView" && !IsVillageLayer(top))
            return Outcome::Nothing;
    }
    // The wardrobe: a skin owned and not worn is put on; the cards are looked through first.
    if (!screen.Shows("UISkinView")) wardrobeLooks_ = 0;
    if (screen.Shows("UISkinView")) {
        if (const auto* wear = screen.Find("changeBtn", "UISkinView")) {
            Tap(*wear, "supervisor/wearSkin");
            return Outcome::Useful;
        }
        const auto cards = screen.FindAll("selfBtn", "UISkinView");
        if (wardrobeLooks_ < 2 * static_cast<int>(cards.size())) {
            Tap(*cards[static_cast<std::size_t>(wardrobeLooks_++) % cards.size()], "supervisor/skinCard");
            return Outcome::Other;
        }
        if (const auto* back = screen.Find("backBtn", "UISkinView")) {
            Tap(*back, "UISkinView/backBtn");
            return Outcome::Other;
        }
    }
    if (screen.Shows("UISpvsrDetailView")) {
        if (const auto* up = screen.Find("levelUpBtn", "UISpvsrDetailView")) {
            Tap(*up, "supervisor/levelUp");
            return Outcome::Useful;
        }
        if (const auto* wardrobe = screen.Find("skinBtn", "UISpvsrDetailView"); wardrobe && !CoolingDown(Key(*wardrobe))) {
            cooldownUntil_[Key(*wardrobe)] = Now() + kSeatEvery;
            Tap(*wardrobe, "supervisor/wardrobe");
            return Outcome::Other;
        }
        if (const auto* back = screen.Find("backBtn", "UISpvsrDetailView")) {
            Tap(*back, "UISpvsrDetailView/backBtn");
            return Outcome::Other;
        }
    }
    if (screen.Shows("UISupervisorView")) {
        // A working supervisor's card carries its badge; an idle one's does not.
        for (const auto* choose : screen.FindAll("multiFuncBtn", "UISupervisorView")) {
            const engine::Node* card = choose->node->parent();
            if (card && Drawn(screen, card->Find("desBtn"))) continue;
            Tap(*choose, "supervisor/seat");
            return Outcome::Useful;
        }
        // The cards learn their ads left from the server: a moment's look first.
        if (rosterSeenAt_ < 0) rosterSeenAt_ = Now();
        if (Now() - rosterSeenAt_ < 1.0) return Outcome::Other;
        if (!rosterAdWatched_) {
            if (const auto* ad = screen.Find("adsBtn", "UISupervisorView")) {
                rosterAdWatched_ = true;
                Tap(*ad, "supervisor/pieceAd");
                return Outcome::Useful;
            }
        }
        for (const auto* info : screen.FindAll("selfbtn", "UISupervisorView")) {
            const engine::Node* card = info->node->parent();
            if (!card || !Drawn(screen, card->Find("redDot")) || CoolingDown(Key(*info))) continue;
            cooldownUntil_[Key(*info)] = Now() + kSeatEvery;
            Tap(*info, "supervisor/detail");
            return Outcome::Other;
        }
        if (const auto* back = screen.Find("backBtn", "UISupervisorView")) {
            Tap(*back, "UISupervisorView/backBtn");
            return Outcome::Other;
        }
    }
    rosterAdWatched_ = false;
    rosterSeenAt_ = -1;
    if (awayFromVillage_ || !screen.Shows("UIBackGround")) return Outcome::Nothing;
    if (const auto* roster = screen.Find("spvsrBtn", "UITopInfoView"); roster && !CoolingDown("roster")) {
        cooldownUntil_["roster"] = Now() + kSeatEvery;
        Tap(*roster, "UITopInfoView/spvsrBtn");
        return Outcome::Other;
    }
    for (const auto* seat : screen.FindAll("setSupervisorBtn", "UIProductBuilding")) {
        const std::string key = Key(*seat);
        if (CoolingDown(key)) continue;
        cooldownUntil_[key] = Now() + kSeatEvery;
        Tap(*seat, "building/seat");
        return Outcome::Other;
    }
    return Outcome::Nothing;
}

// Charms: the task-and-charm window's charm tab is looked at once per opening; there a due charm
// is claimed (its pop-up is answered next) or the combined one composed, and one charm's
// full-size picture is looked at once.
Player::Outcome Player::UseCharms(const ScreenSnapshot& screen) {
    if (!screen.Shows("UIRuneView")) {
        if (!screen.Shows("UITask_Rune")) charmTabSeen_ = false;
        const ScreenButton* tab = charmTabSeen_ ? nullptr : screen.Find("RuneBtn", "UITask_Rune");
        if (!tab) return Outcome::Nothing;
        charmTabSeen_ = true;
        Tap(*tab, "UITask_Rune/RuneBtn");
        return Outcome::Other;
    }
    charmTabSeen_ = true;
    if (const auto* claim = screen.Find("CellBtn", "UIRuneView")) {
        Tap(*claim, "charms/claim");
        return Outcome::Useful;
    }
    if (const auto* icon = screen.Find("AvaterBtn", "UIRuneView"); icon && explored_.emplace("charms/picture", Now()).second) {
        Tap(*icon, "charms/picture");
        return Outcome::Other;
    }
    return Outcome::Nothing;
}

Player::Outcome Player::Found(const ScreenSnapshot& screen) {
    // The gold in the top bar against the price on the sign.
    std::optional<double> gold;
    for (const auto* top : screen.FindAll("villageInfoBtn", "UITopInfoView"))
        if (const engine::Node* root = WindowRoot(*top->node)) gold = ReadAmount(TextAt(*root, "TopBar/tokenObj/goldText"));
    for (const auto* sign : screen.FindAll("buildBtn", "UIBackGround")) {
        const std::string key = Key(*sign);
        if (CoolingDown(key)) continue;
        const auto cost = ReadAmount(TextAt(*sign->node, "costTxt"));
        if (gold && cost && *cost > *gold) continue;
        lastSign_ = key;
        lastSignAt_ = Now();
        Tap(*sign, "building/found");
        return Outcome::Other;
    }
    return Outcome::Nothing;
}

Player::Outcome Player::Upgrade(const ScreenSnapshot& screen) {
    // Best value: the building that earns least, whose next level costs least.
    const ScreenButton* best = nullptr;
    double bestOutput = 0;
    for (const auto* button : screen.FindAll("upgradeBtn", "UIProductBuilding")) {
        const engine::Node* root = WindowRoot(*button->node);
        const double output = root ? ReadAmount(TextAt(*root, "goldDisTxt")).value_or(0) : 0;
        if (!best || output < bestOutput) best = button, bestOutput = output;
    }
    if (!best) return Outcome::Nothing;
    Tap(*best, "building/upgrade");
    return Outcome::Useful;
}

// The village has two screens, and the arrows switch between them: a player looks at the other
// one now and then, and at once when this one offers nothing.
Player::Outcome Player::Roam(const ScreenSnapshot& screen, double after) {
    if (Now() - lastRoam_ < after) return Outcome::Nothing;
    for (const char* name : {"rightBtn", "liftBtn"}) {
        if (const ScreenButton* arrow = screen.Find(name, "UIArrow")) {
            lastRoam_ = Now();
            Tap(*arrow, std::string("UIArrow/") + name);
            wait_ = kRoamSettleFrames;
            return Outcome::Other;
        }
    }
    return Outcome::Nothing;
}

Player::Outcome Player::RoamNow(const ScreenSnapshot& screen) { return Roam(screen, kRoamEvery); }
Player::Outcome Player::RoamIdle(const ScreenSnapshot& screen) { return Roam(screen, kRoamIdle); }

Player::Outcome Player::Explore(const ScreenSnapshot& screen) {
    if (Now() - lastExplore_ < kExploreEvery || GuideRunning()) return Outcome::Nothing;
    for (const auto& feature : Features()) {
        const std::string name = std::string(feature.window) + "/" + feature.button;
        if (auto it = explored_.find(name); it != explored_.end() && Now() - it->second < kRevisitEvery) continue;
        const ScreenButton* button = screen.Find(feature.button, feature.window);
        if (!button) continue;
        explored_[name] = Now();
        lastExplore_ = Now();
        awayFromVillage_ = feature.leavesVillage;
        Tap(*button, name);
        return Outcome::Other;
    }
    return Outcome::Nothing;
}

// One policy is bought once the top bar shows diamonds enough: open "政策", buy the selected
// policy, confirm, close. A refusal cancels, closes and tries again after a pause.
Player::Outcome Player::BuyPolicy(const ScreenSnapshot& screen) {
    if (!screen.Shows("UIPolicyView")) {
        policyStep_ = PolicyStep::Closed;
        if (policyBought_ || CoolingDown("policy") || GuideRunning()) return Outcome::Nothing;
        const ScreenButton* open = screen.Find("policyBtn", "UITopInfoView");
        const engine::Node* bar = open ? WindowRoot(*open->node) : nullptr;
        const auto diamonds = bar ? ReadAmount(TextAt(*bar, "TopBar/tokenObj/diamondText")) : std::nullopt;
        if (!diamonds || *diamonds < kCheapestPolicy) return Outcome::Nothing;
        cooldownUntil_["policy"] = Now() + kRefusalPause;
        Tap(*open, "UITopInfoView/policyBtn");
        return Outcome::Other;
    }
    const ScreenButton* confirm = screen.Find("Confirm", "UIPolicyView");
    const ScreenButton* cancel = screen.Find("Cancel", "UIPolicyView");
    const ScreenButton* buy = screen.Find("buyBtn", "UIPolicyView");
    const ScreenButton* back = screen.Find("backBtn", "UIPolicyView");
    if (confirm && policyStep_ == PolicyStep::Buying) {
        policyStep_ = PolicyStep::Confirmed;
        Tap(*confirm, "UIPolicyView/Confirm");
        return Outcome::Other;
    }
    if (cancel) {
        // The panel stayed open after the confirm: too few diamonds.
        policyStep_ = PolicyStep::Refused;
        Tap(*cancel, "UIPolicyView/Cancel");
        return Outcome::Other;
    }
    if (policyStep_ == PolicyStep::Confirmed) {
        policyBought_ = true;
        observer_.Used("policy/bought");
    }
    if (buy && !policyBought_ && policyStep_ == PolicyStep::Closed) {
        policyStep_ = PolicyStep::Buying;
        Tap(*buy, "UIPolicyView/buyBtn");
        return Outcome::Other;
    }
    // Once a policy is bought, a look at the secret shop behind its button.
    if (const ScreenButton* secret = screen.Find("secretBtn", "UIPolicyView"); secret && policyBought_ && !secretShopSeen_) {
        secretShopSeen_ = true;
        Tap(*secret, "UIPolicyView/secretBtn");
        return Outcome::Other;
    }
    if (!back) return Outcome::Nothing;
    Tap(*back, "UIPolicyView/backBtn");
    return policyBought_ ? Outcome::Useful : Outcome::Other;
}

// Specialty stock is bought once the village has its e-commerce building: the building opens the
// business hub on its tab, the first offer the purchase window, a tap on the slider picks a count
// (half of what fits and is paid for, rounded up), and the purchase is made. A purchase the gold
// does not allow closes the window and waits.
Player::Outcome Player::BuyStock(const ScreenSnapshot& screen) {
    // The market description and other pop-ups over the panel are answered first.
    if (screen.Shows("UIMarketDes") || screen.Shows("UIDescription") || screen.Shows("UIShowRewardsView"))
        return Outcome::Nothing;
    if (screen.Shows("UISpecialtyPurchase")) {
        if (const ScreenButton* buy = screen.Find("purchaseBtn", "UISpecialtyPurchase")) {
            stockBought_ = true;
            stockSlid_ = false;
            Tap(*buy, "ecom/bought");
            return Outcome::Useful;
        }
        const ScreenButton* close = screen.Find("closeBtn", "UISpecialtyPurchase");
        if (!close) return Outcome::Nothing;
        const engine::Node* root = WindowRoot(*close->node);
        const engine::Node* slider = root ? root->Find("panel/purchaseSlider") : nullptr;
        if (!stockSlid_ && Drawn(screen, slider)) {
            stockSlid_ = true;
            finger_.Tap(screen.CentreOf(*slider));
            observer_.Used("ecom/slider");
            return Outcome::Other;
        }
        stockSlid_ = false;
        cooldownUntil_["stock"] = Now() + kRefusalPause;
        Tap(*close, "UISpecialtyPurchase/closeBtn");
        return Outcome::Other;
    }
    if (stockBought_ || CoolingDown("stock")) return Outcome::Nothing;
    if (screen.Shows("UIECom")) {
        const ScreenButton* offer = screen.Find("SpecBtn", "UIECom");
        if (!offer) return Outcome::Nothing;
        Tap(*offer, "ecom/offer");
        return Outcome::Other;
    }
    if (!screen.Shows("UIBackGround") || CoolingDown("ecomBuilding")) return Outcome::Nothing;
    const ScreenButton* building = screen.Find("ecomBuildingBtn", "UIEComBuilding");
    if (!building) return Outcome::Nothing;
    cooldownUntil_["ecomBuilding"] = Now() + kRefusalPause;
    awayFromVillage_ = true;
    Tap(*building, "ecom/open");
    return Outcome::Other;
}

// One live stream after the stock is bought: from the e-commerce building's panel through the
// preparation's start, the live runs out (a prop held is given once), and its result is received.
Player::Outcome Player::Live(const ScreenSnapshot& screen) {
    for (const char* receive : {"successReceiveBtn", "failureReceiveBtn"})
        if (const ScreenButton* btn = screen.Find(receive, "UILiveResult")) {
            liveDone_ = true;
            // A success shows what it pays; a failure shows its loss and may play the recovery
            // video first, so its pay is only kept apart from a pop-up that came up meanwhile.
            const bool success = std::string_view(receive) == "successReceiveBtn";
            observer_.Claiming(screen, *btn, !success, success);
            Tap(*btn, "live/received");
            return Outcome::Useful;
        }
    if (screen.Shows("UILive") && !livePropGiven_)
        for (const char* prop : {"prop_0", "prop_1", "prop_2", "prop_3"})
            if (const ScreenButton* btn = screen.Find(prop, "UILive"); btn && ReadAmount(TextAt(*btn->node, "num")) > 0) {
                livePropGiven_ = true;
                Tap(*btn, "live/prop");
                return Outcome::Useful;
            }
    if (screen.Shows("UILive") || screen.Shows("UILiveResult")) return Outcome::Other;  // the live runs
    if (anchorStep_ == AnchorStep::Asked && screen.Shows("UISupervisorView")) {
        // The roster of anchors: the first other owned supervisor hosts; with none, back.
        if (const ScreenButton* choose = screen.Find("multiFuncBtn", "UISupervisorView")) {
            anchorStep_ = AnchorStep::Done;
            Tap(*choose, "live/anchor");
            return Outcome::Useful;
        }
        if (Now() - anchorAskedAt_ < 2) return Outcome::Other;  // its cards are being laid out
        anchorStep_ = AnchorStep::Done;
        if (const ScreenButton* back = screen.Find("backBtn", "UISupervisorView")) Tap(*back, "UISupervisorView/backBtn");
        return Outcome::Other;
    }
    if (!stockBought_ || liveDone_ || CoolingDown("live")) return Outcome::Nothing;
    if (const ScreenButton* change = screen.Find("changeBtn", "UILivePreparation"); change && anchorStep_ != AnchorStep::Done) {
        if (anchorStep_ == AnchorStep::Todo) {
            anchorStep_ = AnchorStep::Asked;
            anchorAskedAt_ = Now();
            Tap(*change, "live/changeAnchor");
            return Outcome::Other;
        }
        if (Now() - anchorAskedAt_ < 3) return Outcome::Other;  // the roster is on its way
        anchorStep_ = AnchorStep::Done;
    }
    if (const ScreenButton* start = screen.Find("startLiveBtn", "UILivePreparation")) {
        cooldownUntil_["live"] = Now() + kRefusalPause;
        livePropGiven_ = false;
        Tap(*start, "live/started");
        return Outcome::Useful;
    }
    if (const ScreenButton* open = screen.Find("openLiveBtn", "UIECom")) {
        Tap(*open, "live/open");
        return Outcome::Other;
    }
    // The panel without its live button: no lives left today, so no live this session.
    if (screen.Shows("UIECom") && !screen.Shows("UIMarketDes") && liveVisits_ > 0) liveDone_ = true;
    if (!screen.Shows("UIBackGround") || CoolingDown("liveBuilding") || liveVisits_ >= 2) return Outcome::Nothing;
    ++liveVisits_;
    const ScreenButton* building = screen.Find("ecomBuildingBtn", "UIEComBuilding");
    if (!building) return Outcome::Nothing;
    cooldownUntil_["liveBuilding"] = Now() + kRefusalPause;
    awayFromVillage_ = true;
    Tap(*building, "live/building");
    return Outcome::Other;
}

// The merchants: from their building to the business hub's merchants page; there a finished
// enterprise is settled, an enterprise without supervisor gets one, a producing one is sped up
// by a video, and a free slot invests: the candidate's auction is bid on whenever a computer
// bidder holds the price, and the win confirmed. Then back to the village until the next visit.
Player::Outcome Player::Merchants(const ScreenSnapshot& screen) {
    if (const auto* bid = screen.Find("bidBtn", "UIAuctionView")) {
        const engine::Node* hall = WindowRoot(*bid->node);
        auto speaking = [&](const char* figure) { return hall && Drawn(screen, hall->Find(figure)); };
        const bool outbid = speaking("bidders/bidder0/dialogObj") || speaking("bidders/bidder1/dialogObj") ||
                            speaking("bidders/bidder2/dialogObj");
        if (outbid && !speaking("player/dialogObj")) {
            // A bid that left the price as it was is one the gold does not cover: give up.
            const std::string price = hall ? TextAt(*hall, "curEntPrice") : "";
            const auto* giveUp = screen.Find("giveUpBtn", "UIAuctionView");
            if (giveUp && price == lastBidPrice_ && Now() - lastBidAt_ < 5) {
                lastBidPrice_.clear();
                Tap(*giveUp, "merchants/giveUp");
                return Outcome::Useful;
            }
            lastBidPrice_ = price;
            lastBidAt_ = Now();
            Tap(*bid, "merchants/bid");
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
            Tap(*b, feature);
            merchantsWaitUntil_ = Now() + 3;  // the next window comes up
            return Outcome::Useful;
        }
    }
    if (Now() < merchantsWaitUntil_) return Outcome::Other;
    if (screen.Shows("UIMerchantsView") && !screen.Shows("UISupervisorView")) {
        auto once = [&](const ScreenButton* b, const std::string& key, double pause, const char* feature) {
            if (!b || CoolingDown(key)) return false;
            cooldownUntil_[key] = Now() + pause;
            Tap(*b, feature);
            return true;
        };
        for (const auto* b : screen.FindAll("settleBtn", "UIMerchantsView"))
            if (once(b, Key(*b), 5, "merchants/settle")) {
                merchantsWaitUntil_ = Now() + 1.5;
                return Outcome::Useful;
            }
        for (const auto* b : screen.FindAll("setSupBtn", "UIMerchantsView"))
            if (once(b, Key(*b), kSeatEvery, "merchants/seat")) return Outcome::Other;
        for (const auto* b : screen.FindAll("accelerateAdsBtn", "UIMerchantsView"))
            if (once(b, Key(*b), 30, "merchants/speedUp")) return Outcome::Useful;
        if (once(screen.Find("merchantsBtn", "UIMerchantsView"), "merchants/invest", kMerchantsEvery, "merchants/invest")) {
            merchantsWaitUntil_ = Now() + 1.5;
            return Outcome::Other;
        }
        awayFromVillage_ = true;  // nothing more to do here: home
        return Outcome::Nothing;
    }
    if (awayFromVillage_ || CoolingDown("merchants")) return Outcome::Nothing;
    if (const auto* building = screen.Find("merBuildingBtn", "UIMerchantBuilding")) {
        cooldownUntil_["merchants"] = Now() + kMerchantsEvery;
        Tap(*building, "merchants/open");
        return Outcome::Other;
    }
    return Outcome::Nothing;
}

// The daily tasks: the task window opens when its badge on the top bar says a task is finished,
// and a hidden object seen on the village map is tapped.
Player::Outcome Player::Tasks(const ScreenSnapshot& screen) {
    if (const auto* hidden = screen.Find("btnClicked", "UIBackGround")) {
        Tap(*hidden, "hiddenTask/found");
        return Outcome::Useful;
    }
    const ScreenButton* open = screen.Find("UITask_RuneBtn", "UITopInfoView");
    if (!open || CoolingDown("tasks") || !Drawn(screen, open->node->Find("RedDot"))) return Outcome::Nothing;
    cooldownUntil_["tasks"] = Now() + kTasksEvery;
    Tap(*open, "tasks/open");
    return Outcome::Other;
}

// The PVE map now and then: the current point's panel; a supervisor is dispatched once, and the
// point is challenged when the GDP (with the bonus) reaches its target, otherwise the player goes
// back to the village for a while. The duel, the form and the talk are answered as pop-ups.
Player::Outcome Player::PlayPVE(const ScreenSnapshot& screen) {
    if (Game::UIPVEController::HasInstance())
        if (const auto& model = Game::UIPVEController::Instance().model) {
            const int back = model->pveData.BackPointID;
            if (pveBackPoint_ >= 0 && back != pveBackPoint_) observer_.Used("pve/won");
            pveBackPoint_ = back;
        }
    const auto& windows = screen.Windows();
    const std::string top = windows.empty() ? std::string() : windows.back();
    if (!screen.Shows("UIPVEView")) {
        pveLeaving_ = false;
        if (awayFromVillage_ || !screen.Shows("UIBackGround") || GuideRunning()) return Outcome::Nothing;
        // The plot's target reached (the top bar says so): its challenge, once.
        if (!explored_.count("UIPlotInfoView/pkButton") && !CoolingDown("plot") && Game::TopInfoController::HasInstance() &&
            Game::TopInfoController::Instance().plotResult)
            if (const ScreenButton* plot = screen.Find("plotsInfoBtn", "UITopInfoView")) {
                cooldownUntil_["plot"] = Now() + kPVEEvery;
                Tap(*plot, "UITopInfoView/plotsInfoBtn");
                return Outcome::Other;
            }
        if (CoolingDown("pve")) return Outcome::Nothing;
        const ScreenButton* tab = screen.Find("PVEBtn", "UIMenu");
        const auto* button = tab ? tab->node->GetComponent<Framework::MyButton>() : nullptr;
        if (!button || !button->IsClickable()) return Outcome::Nothing;
        cooldownUntil_["pve"] = Now() + kPVEEvery;
        awayFromVillage_ = true;
        Tap(*tab, "UIMenu/PVEBtn");
        return Outcome::Other;
    }
    if (pveLeaving_ || (top != "UIPVEView" && top != "UIMenu")) return Outcome::Nothing;
    if (const ScreenButton* fight = screen.Find("plotBtn", "UIPVEView")) {
        if (!pveDispatched_) {
            if (const ScreenButton* dispatch = screen.Find("dispatchBtn", "UIPVEView")) {
                pveDispatched_ = true;
                Tap(*dispatch, "pve/dispatch");
                return Outcome::Useful;
            }
        }
        const engine::Node* panel = fight->node->parent();
        const auto self = panel ? ReadAmount(TextAt(*panel, "selfGDP")) : std::nullopt;
        const auto bonus = panel ? ReadAmount(TextAt(*panel, "GDPAddition")) : std::nullopt;
        const auto target = panel ? ReadAmount(TextAt(*panel, "otherGDP")) : std::nullopt;
        if (self && target && *self + bonus.value_or(0) >= *target) {
            Tap(*fight, "pve/challenge");
            return Outcome::Useful;
        }
        pveLeaving_ = true;
        if (const ScreenButton* close = screen.Find("closeBtn", "UIPVEView")) Tap(*close, "UIPVEView/closeBtn");
        return Outcome::Other;
    }
    for (const auto* point : screen.FindAll("point", "UIPVEView")) {
        if (!Drawn(screen, point->node->Find("avater"))) continue;
        Tap(*point, "pve/point");
        return Outcome::Other;
    }
    pveLeaving_ = true;  // every point passed, or none to open
    return Outcome::Nothing;
}

// The friends' tower, once a run: opened from the top bar, the day's floor built, a neighbour's
// application accepted in the friends window, a friend's tower helped, closed again.
Player::Outcome Player::VisitTower(const ScreenSnapshot& screen) {
    constexpr int kPatience = 6;  // looks to wait for a list on its way
    if (!screen.Shows("UIBuildTower")) {
        if (tower_.done || CoolingDown("tower") || awayFromVillage_ || !screen.Shows("UIBackGround"))
            return Outcome::Nothing;
        const ScreenButton* open = screen.Find("buildTowerBtn", "UITopInfoView");
        if (!open) return Outcome::Nothing;
        cooldownUntil_["tower"] = Now() + kRefusalPause;
        tower_.looks = 0;
        Tap(*open, "UITopInfoView/buildTowerBtn");
        return Outcome::Other;
    }
    const std::string top = screen.Windows().empty() ? std::string() : screen.Windows().back();
    if (top != "UIBuildTower" && top != "UIFriend") return Outcome::Nothing;  // a reward pop-up first
    if (++tower_.looks > 60) tower_.done = true;
    if (screen.Shows("UIFriend")) {
        if (!tower_.done && !tower_.accepted) {
            if (const auto* accept = screen.Find("acceptedBtn", "UIFriend")) {
                tower_.accepted = true;
                Tap(*accept, "friends/accept");
                return Outcome::Useful;
            }
            if (const auto* tab = screen.Find("applyFriendBtn", "UIFriend")) {
                Tap(*tab, "UIFriend/applyFriendBtn");
                return Outcome::Other;
            }
            if (++tower_.waits < kPatience) return Outcome::Other;
            tower_.accepted = true;  // none waits
        }
        if (const auto* close = screen.Find("closeFriendViewBtn", "UIFriend")) {
            Tap(*close, "UIFriend/closeFriendViewBtn");
            return Outcome::Other;
        }
        return Outcome::Nothing;
    }
    if (!tower_.done && !tower_.built) {
        tower_.built = true;
        if (const auto* build = screen.Find("buildTowerBtn", "UIBuildTower")) {
            Tap(*build, "tower/build");
            return Outcome::Useful;
        }
    }
    if (!tower_.done && !tower_.accepted) {
        if (const auto* friends = screen.Find("friendBtn", "UIBuildTower")) {
            tower_.waits = 0;
            Tap(*friends, "UIBuildTower/friendBtn");
            return Outcome::Other;
        }
    }
    if (!tower_.done && !tower_.helped) {
        if (const auto* help = screen.Find("helpBtn", "UIBuildTower")) {
            tower_.helped = true;
            Tap(*help, "tower/help");
            return Outcome::Useful;
        }
        if (const auto* view = screen.Find("friendTowerBtn", "UIBuildTower"); view && !tower_.sawFriends) {
            tower_.sawFriends = true;
            tower_.waits = 0;
            Tap(*view, "tower/friendTower");
            return Outcome::Other;
        }
        if (tower_.sawFriends && ++tower_.waits < kPatience) return Outcome::Other;
        tower_.helped = true;
    }
    tower_.done = true;
    if (const auto* close = screen.Find("closeBtn", "UIBuildTower")) {
        Tap(*close, "UIBuildTower/closeBtn");
        return Outcome::Other;
    }
    return Outcome::Nothing;
}

// The beauty contest, from the business hub's stage page: enrol in the first stage, join with
// the chosen beauty, cheer (and fire a lit gun) until the result, collect. One contest now and then.
Player::Outcome Player::PlayContest(const ScreenSnapshot& screen) {
    // A pop-up over the contest (a reward, a toast's window) is answered first.
    static const std::set<std::string> contest = {"UIManoView", "UIBeautyStageView", "UIBeautyParticipateView",
                                                  "UIBeautyContestView", "UIBeautyResultView"};
    if (!screen.Windows().empty() && !contest.count(screen.Windows().back()) && !IsVillageLayer(screen.Windows().back()))
        return Outcome::Nothing;
    if (const auto* collect = screen.Find("getRewardBtn", "UIBeautyResultView")) {
        Tap(*collect, "beauty/collect");
        return Outcome::Useful;
    }
    if (screen.Shows("UIBeautyContestView")) {
        for (const char* name : {"fireBtn", "gun0", "gun1", "gun2", "gun3", "gun4", "supportBtn"})
            if (const auto* button = screen.Find(name, "UIBeautyContestView")) {
                Tap(*button, std::string("beauty/") + name);
                return Outcome::Useful;
            }
        return Outcome::Other;  // the ready phase, or the gun bar swapping
    }
    if (screen.Shows("UIBeautyParticipateView")) {
        if (const auto* join = screen.Find("joinBtn", "UIBeautyParticipateView")) {
            Tap(*join, "beauty/join");
            return Outcome::Useful;
        }
        // The list chooses its beauty on its first frame: a moment's look first.
        if (entrySeenAt_ < 0) entrySeenAt_ = Now();
        if (Now() - entrySeenAt_ < 1.0) return Outcome::Other;
        entrySeenAt_ = -1;
        // No beauty to send yet: one piece ad on a card towards her, then back.
        if (const auto* ad = screen.Find("adsBtn", "UIBeautyParticipateView"); ad && !CoolingDown("contest/pieceAd")) {
            cooldownUntil_["contest/pieceAd"] = Now() + kRevisitEvery;
            Tap(*ad, "beauty/pieceAd");
            return Outcome::Useful;
        }
        // Nothing to join with (no attempt left, or no beauty owned): back, and the contest waits.
        cooldownUntil_["contest"] = Now() + kRevisitEvery;
        if (const auto* back = screen.Find("backBtn", "UIBeautyParticipateView")) Tap(*back, "UIBeautyParticipateView/backBtn");
        return Outcome::Other;
    }
    entrySeenAt_ = -1;
    if (!screen.Shows("UIBeautyStageView") || CoolingDown("contest")) return Outcome::Nothing;
    const auto* enrol = screen.Find("enrollBtn", "UIBeautyStageView");
    if (!enrol) return Outcome::Nothing;
    cooldownUntil_["contest"] = Now() + kRevisitEvery;
    Tap(*enrol, "beauty/enrol");
    return Outcome::Other;
}

}  // namespace Autoplay
