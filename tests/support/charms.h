#pragma once
// The real charms as a feature's test sees them: the features call the charms directly, so a test
// starts the charm model fresh, reads what a charm counted, and claims a charm with the Reward the
// case needs (in the model's copy of the table, so the next test reads the table again).
//
//   test_support::StartCharms();
//   ... the feature reports ...
//   EXPECT_EQ(test_support::CharmProgress(6), 1);
//   test_support::ClaimCharm(4, 2.0f);   // a claimed charm 4 doubles
#include "supervisors/charms/ui_rune_controller.h"

namespace test_support {

inline void StartCharms() { Game::UIRuneController::Instance().Init(); }

// The charm's counted progress; 0 for a charm that does not exist or before StartCharms.
inline int CharmProgress(int rune) {
    auto& charms = Game::UIRuneController::Instance();
    const auto r = Game::UIRuneModel::FromValue(rune);
    return charms.model && r ? charms.model->GetRuneData(*r).Num : 0;
}

// The charm counts as claimed and multiplies by `reward`.
inline void ClaimCharm(int rune, float reward) {
    auto& charms = Game::UIRuneController::Instance();
    const auto r = Game::UIRuneModel::FromValue(rune);
    if (!charms.model || !r) return;
    charms.model->GetRuneData(*r).GetState = true;
    const auto i = static_cast<std::size_t>(*r);
    if (i < charms.model->RuneDefines.size()) charms.model->RuneDefines[i].Reward = reward;
}

}  // namespace test_support
