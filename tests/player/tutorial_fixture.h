#pragma once
// The guide's tests: the player services on the default tables, the window manager with the real
// UI root, the guide window and the message box, and a stand-in village whose build slots and
// product-building view are live buttons under the normal layer, registered with the guide as
// the village registers its own. Taps and drags go through the engine's touch input.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/ui/my_button.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_view.h"
#include "tests/player/player_fixture.h"

namespace Game::testing {

class TutorialTest : public PlayerTest {
public:
    void SetUp() override;

    // The game restarted on the same data folder (saves on quit first).
    void RestartGame();

    TutorialController& tutorial() { return TutorialController::Instance(); }
    TutorialView* view() { return tutorial().view.Get(); }
    bool ViewShown() { return view() && view()->node()->ActiveInHierarchy(); }
    int ShownStep();

    // What the scene-unlock talk does when it ends: sets the chain's first step and opens the guide.
    void StartChain(int firstID);

    // Touches at a canvas point (y up), through the engine's input.
    static void TapAt(engine::Vec2 canvas);
    static void TapOn(Framework::MyButton* b);
    static void Drag(engine::Vec2 from, engine::Vec2 to, int moves = 8);
    static engine::Vec2 Centre(Framework::MyButton* b);

    // The stand-in village.
    std::vector<Framework::MyButton*> slots;  // build slots 0 to 3
    Framework::MyButton* upgradeBtn = nullptr;
    Framework::MyButton* recycleGoldButton = nullptr;
    Framework::MyButton* menuPVEBtn = nullptr;
    std::vector<std::string> clicks;      // the buttons' own click handlers, by name
    std::vector<std::string> mapScrolls;  // "right", "back", "guided right"
    std::vector<int> statistics;          // guide steps reported to the statistics

    int Diamonds();

private:
    void BuildVillage();
    Framework::MyButton* MakeButton(const std::string& name, engine::Vec2 pos);
    void StartUi();
    engine::Node* village_ = nullptr;
};

}  // namespace Game::testing
