#pragma once
// One charm of the charm panel: its icon (a tap shows the full-size picture), name, target and
// effect texts, progress bar, the claim button with its badge while the target is reached, and
// the claimed mark. Its parts are children of the cell, found when the cell wakes, so copies of
// the panel's template find their own.
#include <memory>
#include <string>

#include "config/records_supervisors.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "supervisors/charms/ui_rune_model.h"

namespace Game {

// A charm's progress as its bar and text show it: "{0} / {1}" and the fill.
std::string RuneProgressText(int num, int target);
float RuneProgressFill(int num, int target);

class RuneCell : public engine::Component {
public:
    static constexpr const char* kTypeName = "RuneCell";
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<RuneCell>(); }

    Framework::MyButton* AvaterBtn = nullptr;
    engine::Image* Avater = nullptr;
    engine::Text* Name = nullptr;
    engine::Text* ProgressText = nullptr;
    engine::Text* Desc = nullptr;
    engine::Text* Effe = nullptr;
    engine::Text* btnText = nullptr;
    engine::Image* ProgressSlider = nullptr;
    engine::Node* isGetImage = nullptr;
    Framework::MyButton* CellBtn = nullptr;
    engine::Node* reddot = nullptr;
    const TolvaneConfig::RuneDefine* define = nullptr;
    UIRuneModel* model = nullptr;
    UIRuneModel::Rune rune = UIRuneModel::Rune::BaZhongFu;

    void Awake() override;
    void SetData(const TolvaneConfig::RuneDefine* row, bool isGet);
    void UpdateData();
    void ChangeCellBtnState(bool state);
    void SetCompleteState(bool isGet);

    // The icon's tap: the hand goes for good, the full-size picture shows.
    void OnAvaterBtnClick();
    // The claim button: the charm's pop-up, whose closing claims it.
    void OnCellBtnClick();
    void OnClaimRewardClosed();

    static void Register();

private:
    // Finds the parts and wires the buttons, once: a copy made while the panel itself wakes is
    // filled before it wakes.
    void Init();
    void FindParts();
    bool ready_ = false;
    bool claiming_ = false;  // the pop-up of this charm is up: one claim per pop-up
};

}  // namespace Game
