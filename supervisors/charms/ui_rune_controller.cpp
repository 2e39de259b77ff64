/*
 * Owns the charm model and forwards calls to it; until Init has made the model, they do nothing.
 */
#include "supervisors/charms/ui_rune_controller.h"

namespace Game {

void UIRuneController::Init() {
    // Cell handles from before are dropped along with the old model.
    runeCells.clear();
    model = std::make_unique<UIRuneModel>();
}

void UIRuneController::SetRuneData(Rune rune, int num) {
    if (model) model->SetRuneData(rune, num);
}

void UIRuneController::GM_SetRuneData(Rune rune) {
    if (model) model->GM_SetRuneData(rune);
}

void UIRuneController::RefreshCombineDotState() {
    if (model) model->CheckCombineDot();
}

}  // namespace Game
