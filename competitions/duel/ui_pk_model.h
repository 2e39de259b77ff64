#pragma once
// The opening data of a GDP duel, filled by the feature that starts one (the PVE map, the story's
// plot challenge) before it opens the duel window.
#include <optional>
#include <string>

#include "framework/base_model.h"
#include "player/token_num.h"

namespace Game {

// Which feature opened the duel.
enum class PKMode { PVE = 0, Plot = 1 };

class UIPKModel : public Framework::BaseModel {
public:
    struct PKData {
        std::optional<TokenNum> selfGDP;  // the player's duel GDP; unset: the real GDP
        TokenNum limitGDP;                // the opponent's target GDP
        std::string spinePath;            // the opponent's figure (a template path)
        int aniNum = 0;                   // carried for the caller
        bool gender = false;              // the opponent: true a man, false a woman
    };

    PKData pkData;

    void SetModelToControl() override {}
    // The duel GDP: the caller's, or the player's real GDP.
    TokenNum GetCurGDP() const;
};

}  // namespace Game
