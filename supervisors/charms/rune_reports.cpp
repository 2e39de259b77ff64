/*
 * Turns charm numbers into Rune values for the controller, and gives a neutral result for an
 * unknown or unclaimed charm.
 */
#include "supervisors/charms/rune_reports.h"

#include "supervisors/charms/ui_rune_controller.h"

namespace Game {

void ReportRune(int rune, int value) {
    if (auto r = UIRuneModel::FromValue(rune)) UIRuneController::Instance().SetRuneData(*r, value);
}

bool RuneClaimed(int rune) {
    auto r = UIRuneModel::FromValue(rune);
    auto& charms = UIRuneController::Instance();
    return r && charms.model && charms.model->GetRuneData(*r).GetState;
}

float ClaimedRuneReward(int rune) {
    // RuneClaimed is true only for a number FromValue knows, so its result can be dereferenced
    // here.
    return RuneClaimed(rune) ? UIRuneController::Instance().Bonus(*UIRuneModel::FromValue(rune)) : 0.0f;
}

float RuneMultiplier(int rune) { return RuneClaimed(rune) ? ClaimedRuneReward(rune) : 1.0f; }

}  // namespace Game
