// The charm city once it is open: the season's reached rewards along its bar are taken, the
// leaderboard and its rules looked at, then the current stage's challenge into the arena, a few
// of the day's duels (each after the last has been shown) and a look at the history.
#include <cctype>

#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

constexpr int kDuelsAVisit = 3;    // a player fights a few duels at a time, not the whole day's
constexpr double kDuelEvery = 12;  // seconds between two duels: the versus and its result first

// The duels left today as the arena's counter shows them ("今日剩余挑战：3"); -1 when unread.
int DuelsLeft(const ScreenSnapshot& screen) {
    const auto* close = screen.Find("closeBtn", "UICharmCityRank");
    const engine::Node* root = close ? WindowRoot(*close->node) : nullptr;
    const engine::Node* counter = root ? FindNamed(*root, "challengeNumTxt") : nullptr;
    const std::string text = counter ? TextAt(*counter, "") : std::string();
    std::size_t end = text.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(text[end - 1]))) --end;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1]))) --begin;
    return begin < end ? std::stoi(text.substr(begin, end - begin)) : -1;
}

class CharmCityRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        const std::string top = TopPage(screen);
        if (!screen.Shows("UICharmCity") && !screen.Shows("UICharmCityRank")) duelsThisVisit_ = 0;  // left
        if (top == "UICharmCity") {
            // A reward marker along the season's bar takes clicks once its integral is reached.
            for (const auto* reward : screen.FindAll("btnProgressReward", "UICharmCity"))
                if (h.TryNow(Key(*reward), 60)) {
                    h.Tap(*reward, "charmCity/seasonReward");
                    return Outcome::Useful;
                }
            return AnswerWindow(h, screen, {"UICharmCity", {"rankBtn", "btnChallage"}, false, false});
        }
        if (top == "UICharmCityRank") {
            const auto* duel = screen.Find("pkBtn", "UICharmCityRank");
            const bool more = duel && duelsThisVisit_ < kDuelsAVisit && DuelsLeft(screen) > 0;
            if (more && h.TryNow("charmCity/duel", kDuelEvery)) {
                ++duelsThisVisit_;
                h.Tap(*duel, "charmCity/duel");
                return Outcome::Useful;
            }
            if (more) return Outcome::Other;  // the last duel is still being shown
            return AnswerWindow(h, screen, {"UICharmCityRank", {"closeRecordBtn", "recordBtn", "closeBtn"}});
        }
        // A charm-city tab that has just become pressable is tried at once: below the charm
        // city's own GDP it shows the lock screen, above it the season.
        if (top.empty() && !tabTried_ && !GuideRunning())
            if (const auto* tab = screen.Find("PVPBtn", "UIMenu"); tab && Clickable(*tab)) {
                tabTried_ = true;
                h.awayFromVillage = true;
                h.Tap(*tab, "UIMenu/PVPBtn");
                return Outcome::Other;
            }
        if (top == "UICharmCityIntegralRank") {
            return AnswerWindow(h, screen, {"UICharmCityIntegralRank", {"btnRecord", "btnClose"}});
        }
        return Outcome::Nothing;
    }

private:
    int duelsThisVisit_ = 0;
    bool tabTried_ = false;  // the tab was tried once this session since it became pressable
};

}  // namespace

std::unique_ptr<Round> MakeCharmCityRound(Hands& h) { return std::make_unique<CharmCityRound>(h); }

}  // namespace Autoplay
