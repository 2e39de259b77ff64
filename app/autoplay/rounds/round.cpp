/*
 * Carries out what the rounds decide and reads the screen for them. A tap goes to the finger and,
 * when the button takes clicks, to the observer as a used feature. Two time maps in the hands hold
 * rounds back: one stores when a pause ends, the other when something was last tried. Window
 * answers use that second map too, so its keys share one namespace. The free functions keep no
 * state of their own and work from the snapshot, the node tree or the tutorial singleton.
 */
#include "app/autoplay/rounds/round.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>

#include "engine/core/node.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_view.h"

namespace Autoplay {

// Idle time counts from construction, so the first useful act is not measured from zero.
Hands::Hands(Observer& o, std::uint32_t seed) : observer(o), random(seed) { lastUseful = o.Now(); }

void Hands::Tap(const ScreenButton& button, const std::string& feature) {
    finger.Tap(button.at);
    if (!feature.empty() && Clickable(button)) observer.Used(feature);
}

bool Hands::CoolingDown(const std::string& key) const {
    auto it = cooldownUntil.find(key);
    return it != cooldownUntil.end() && Now() < it->second;
}

// A refused call leaves the stored time alone, so asking at every look does not prolong the wait.
// With `every` at 600 and a try at 100, calls fail until 700.
bool Hands::TryNow(const std::string& key, double every) {
    if (auto it = explored.find(key); it != explored.end() && Now() - it->second < every) return false;
    explored[key] = Now();
    return true;
}

void Hands::Useful(double at) {
    // The gap must be measured before lastUseful moves; the max below keeps an earlier `at` from
    // turning it back.
    if (at - lastUseful > PlayReport::kIdleListed) idle.push_back({lastUseful, at});
    lastUseful = std::max(lastUseful, at);
}

Outcome AnswerWindow(Hands& h, const ScreenSnapshot& screen, const Answer& answer) {
    constexpr double kDoubleChance = 0.3;  // how often a claim is doubled by watching a video
    if (!screen.Shows(answer.window)) return Outcome::Nothing;
    for (const char* name : answer.buttons) {
        const ScreenButton* button = screen.Find(name, answer.window);
        if (!button) continue;
        const std::string feature = std::string(answer.window) + "/" + name;
        const bool isDouble = std::string_view(name) == "doubleBtn" || std::string_view(name) == "adsReceiveBtn";
        // A failed roll falls through to the plain claim button listed after it.
        if (isDouble && !h.Chance(kDoubleChance)) continue;
        const bool closes = answer.lastCloses && std::string_view(name) == answer.buttons.back();
        // The emplace both tests and marks: it fails for a key already there. Claims and the
        // closing button short-circuit past it, so they stay repeatable.
        if (!answer.claims && !closes && !h.explored.emplace(feature, h.Now()).second) continue;
        if (answer.claims) h.observer.Claiming(screen, *button, isDouble);
        h.Tap(*button, feature);
        return answer.claims ? Outcome::Useful : Outcome::Other;
    }
    return Outcome::Nothing;
}

bool GuideUnderWay() {
    return Game::TutorialController::HasInstance() && !Game::TutorialController::Instance().GetTutorialState();
}

bool GuideRunning() {
    if (!GuideUnderWay()) return false;
    // A step held until its target shows has freed the screen: the player plays on meanwhile
    // (and may open the target's window on the way).
    const auto& t = Game::TutorialController::Instance();
    // The instance is known to exist here because GuideUnderWay checked it. The guide lets go only
    // when its view is hidden and the held step is the model's current one.
    const Game::TutorialView* view = t.view.Get();
    const bool shown = view && view->node()->ActiveInHierarchy();
    return shown || !t.model || t.HeldStep() != t.model->CurID();
}

bool Drawn(const ScreenSnapshot& screen, const engine::Node* node) { return node && screen.Drawn(node); }

const engine::Node* WindowRoot(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent())
        if (n->GetComponent<Framework::UIBase>()) return n;
    return nullptr;
}

std::string Key(const ScreenButton& b) {
    const engine::Node* root = WindowRoot(*b.node);
    char where[32];
    // Coordinates are cut to whole numbers, so 120.7 and 80.2 give "@120,80", and a button that
    // moves gets a new key. Two ints need at most 25 characters with the terminator.
    std::snprintf(where, sizeof(where), "@%d,%d", static_cast<int>(b.at.x), static_cast<int>(b.at.y));
    return b.window + "/" + b.name + (root ? "/" + TextAt(*root, "buildingName") : std::string{}) + where;
}

bool IsVillageLayer(const std::string& window) {
    static const std::set<std::string> layers = {"UIBackGround", "UITopInfoView",  "UIMenu",
                                                 "UIArrow",      "UICommittee",    "UIProductBuilding",
                                                 "TutorialView", "UIEComBuilding", "UIMerchantBuilding"};
    return layers.count(window) > 0;
}

std::string TopWindow(const ScreenSnapshot& screen) {
    return screen.Windows().empty() ? std::string() : screen.Windows().back();
}

// The pointers refer to the snapshot's buttons and must not outlive it.
std::vector<const ScreenButton*> Prefixed(const ScreenSnapshot& screen, std::string_view prefix,
                                          std::string_view window) {
    std::vector<const ScreenButton*> out;
    for (const auto& b : screen.Buttons())
        if (b.window == window && b.name.starts_with(prefix)) out.push_back(&b);
    return out;
}

std::string TopPage(const ScreenSnapshot& screen) {
    const auto& windows = screen.Windows();
    // Searched from the top down: with UIBackGround, UIPolicyView, UIMenu this gives UIPolicyView,
    // where TopWindow gives UIMenu.
    for (auto w = windows.rbegin(); w != windows.rend(); ++w)
        if (!IsVillageLayer(*w)) return *w;
    return {};
}

const engine::Node* FindNamed(const engine::Node& root, std::string_view name) {
    // Depth first, so a match deep in an early child wins over a later sibling.
    if (root.name() == name) return &root;
    for (int i = 0; i < root.ChildCount(); ++i)
        if (const engine::Node* found = FindNamed(*root.Child(i), name)) return found;
    return nullptr;
}

bool Clickable(const ScreenButton& button) {
    const auto* my = button.node ? button.node->GetComponent<Framework::MyButton>() : nullptr;
    // A button without the MyButton component counts as clickable.
    return !my || my->IsClickable();
}

std::optional<double> TopBarAmount(const ScreenSnapshot& screen, const char* path) {
    // The button serves only as a way to the top bar's root, from which `path` is resolved.
    for (const auto* top : screen.FindAll("villageInfoBtn", "UITopInfoView"))
        if (const engine::Node* root = WindowRoot(*top->node)) return ReadAmount(TextAt(*root, path));
    return std::nullopt;
}

}  // namespace Autoplay
