#pragma once
// Where every feature reports charm progress and reads charm bonuses:
//   UIRuneController::Instance().SetRuneData(UIRuneModel::Rune::FeiRouZhuanYiFu, 1);
//   const float ratio = UIRuneController::Instance().Bonus(UIRuneModel::Rune::TuiFeiYiJiuBaoFuFu);
// The charm panel registers itself as `view` and its cells in `runeCells` when it is made.
#include <map>
#include <memory>

#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "supervisors/charms/ui_rune_model.h"

namespace Game {

class UIRuneView;
class RuneCell;

class UIRuneController : public Framework::BaseController<UIRuneController> {
public:
    using Rune = UIRuneModel::Rune;

    std::unique_ptr<UIRuneModel> model;
    engine::Handle<UIRuneView> view;
    std::map<Rune, engine::Handle<RuneCell>> runeCells;

    // The start-up step: the model with its save and badges.
    void Init();
    // Progress of a charm (ignored before start-up made the model, and for a charm that is
    // claimable or claimed).
    void SetRuneData(Rune rune, int num);
    // The debug panel's completion of a charm.
    void GM_SetRuneData(Rune rune);
    void RefreshCombineDotState();
    // The charm's Reward once it is claimed, else 1.
    float Bonus(Rune rune) const { return model ? model->Bonus(rune) : 1.0f; }

private:
    friend class Framework::Singleton<UIRuneController>;
    UIRuneController() = default;
};

}  // namespace Game
