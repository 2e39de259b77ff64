#pragma once
// The fixture of the charm tests: the village of VillageTest with the charms installed and
// started as the start-up list does, the window manager up, and the charm panel opened as the
// page it is inside the task-and-charm window.
#include "supervisors/charms/ui_rune_controller.h"
#include "tests/village/village_fixture.h"

namespace Framework {
class MyButton;
}

namespace Game {
class UIRuneView;
class RuneCell;
}  // namespace Game

namespace Game::testing {

class CharmsTest : public VillageTest {
protected:
    using Rune = UIRuneModel::Rune;

    void SetUp() override;
    // Saves as on quit, starts a fresh process on the same data folder and starts again.
    void RestartCharms();

    static UIRuneModel& Model() { return *UIRuneController::Instance().model; }
    static RuneState& State(Rune r) { return Model().GetRuneData(r); }
    // The row the model reads, for a test's own target.
    static TolvaneConfig::RuneDefine& Row(Rune r) { return Model().RuneDefines[static_cast<std::size_t>(r)]; }
    static int Badge(const std::string& path);

    // Opens the panel as a page under a holder node of the normal layer (made once).
    UIRuneView* OpenPanel();
    static RuneCell* Cell(Rune r);
    static void Tap(Framework::MyButton* button);
    // The shared reward window is up, and its close button.
    static bool PopUpShown();
    static void ClosePopUp();
    static bool Shown(engine::Node* n);

private:
    void StartCharms();
    engine::Node* holder_ = nullptr;
};

}  // namespace Game::testing
