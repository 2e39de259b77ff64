#pragma once
// One feature's round of the autoplayer: at each look it either acts on what the screen shows
// (a touch) or leaves the look to the next round. The player (player.h) asks its rounds in a fixed
// order; the hands hold what the rounds share: the finger, the clock, the pauses and the features
// already tried.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/observer.h"
#include "app/autoplay/screen.h"
#include "app/autoplay/touch.h"

namespace engine {
class Node;
}

namespace Autoplay {

enum class Outcome { Nothing, Useful, Other };

// What every round reaches: the finger, the clock and the memory shared between rounds.
class Hands {
public:
    // Looks at the screen every this many frames (a quick player, about 4 times a second).
    static constexpr int kLookFrames = 8;
    // A touch the game refused (a sign, a locked feature's button) is left alone this long.
    static constexpr double kRefusalPause = 60;

    Hands(Observer& observer, std::uint32_t seed);

    Observer& observer;
    Finger finger;
    std::mt19937 random;
    int wait = 1;  // frames to the next look

    double Now() const { return observer.Now(); }
    // A touch at the button. `feature` is recorded as used only when the button takes clicks now:
    // a locked control that swallows the tap was not used.
    void Tap(const ScreenButton& button, const std::string& feature = {});
    bool CoolingDown(const std::string& key) const;
    void CoolDown(const std::string& key, double seconds) { cooldownUntil[key] = Now() + seconds; }
    // A button tried at most once in `every` seconds: true (and noted) when it may be tried now.
    bool TryNow(const std::string& key, double every);
    // Something was done at `at`: a pause longer than the listed one before it goes into the report.
    void Useful(double at);
    // A chance of `p` (0..1).
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }

    std::map<std::string, double> cooldownUntil;
    std::map<std::string, double> explored;  // a button and when it was last tried
    bool awayFromVillage = false;            // a page was opened: the player heads home after it
    std::string guideSeen;                   // what the guide showed at the last touch
    bool stockBought = false;                // the e-commerce stock is bought (a live may follow)
    double lastRoam = 0;                     // the last look at the village's other screen

    double lastUseful = 0;
    std::vector<IdlePeriod> idle;
};

class Round {
public:
    explicit Round(Hands& hands) : h(hands) {}
    virtual ~Round() = default;
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;

    // Once a look, before any round acts: what the last touch brought about.
    virtual void Look(const ScreenSnapshot&) {}
    // Acts on the screen, or answers Nothing to leave it to the next round.
    virtual Outcome Step(const ScreenSnapshot& screen) = 0;

protected:
    Hands& h;
};

// How a window is answered: the first of its buttons on screen is touched. A button that only
// looks around is used once; the last button closes the window and may be used again, unless the
// page has none (it is then left through the menu once each of its buttons has been used).
// Claims may be doubled by a video now and then, and are watched until they land.
struct Answer {
    const char* window;
    std::vector<const char*> buttons;
    bool claims = false;
    bool lastCloses = true;
};
// Nothing when the window is not up or none of its buttons is to be touched now.
Outcome AnswerWindow(Hands& h, const ScreenSnapshot& screen, const Answer& answer);

// Helpers the rounds share.
// A guide sequence is under way (between its steps too).
bool GuideUnderWay();
// The same, and it holds the screen: nothing else is opened meanwhile. A step held until its
// target shows leaves the screen to the player.
bool GuideRunning();
bool Drawn(const ScreenSnapshot& screen, const engine::Node* node);
// The window's top node of a button.
const engine::Node* WindowRoot(const engine::Node& node);
// A button's key: its window, name, building and place.
std::string Key(const ScreenButton& b);
// The windows that make up the village screen itself (never closed as pop-ups).
bool IsVillageLayer(const std::string& window);
// The topmost window drawn ("" when none).
std::string TopWindow(const ScreenSnapshot& screen);
// The topmost window drawn above the village's own layers (the menu and the top bar stay over
// the pages): "" when only the village shows.
std::string TopPage(const ScreenSnapshot& screen);
// The buttons of a window whose names start with `prefix` ("cell" finds cell0, cell1, ...).
std::vector<const ScreenButton*> Prefixed(const ScreenSnapshot& screen, std::string_view prefix,
                                          std::string_view window);
// The first node of that name at or below `root` (nullptr when none).
const engine::Node* FindNamed(const engine::Node& root, std::string_view name);
// Whether the button takes a click now (a game button paused by colour swallows it).
bool Clickable(const ScreenButton& button);
// The amount a text under the top bar shows, e.g. "TopBar/tokenObj/goldText".
std::optional<double> TopBarAmount(const ScreenSnapshot& screen, const char* path);

}  // namespace Autoplay
