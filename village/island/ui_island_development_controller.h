#pragma once
// The island's controller: owns the model for the run, knows the island window once it exists,
// and makes the two daily claims (gold bars, swimsuit pieces) whose confirmed replies the window
// answers with its reward pop-ups.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "village/island/ui_island_development_model.h"

namespace Game {

class UIIslandDevelopmentView;

class UIIslandDevelopmentController : public Framework::BaseController<UIIslandDevelopmentController> {
public:
    std::unique_ptr<UIIslandDevelopmentModel> model;
    engine::Handle<UIIslandDevelopmentView> view;

    void Init();
    std::string GetRedDotIslandUnlockPath() const { return model ? model->unlockPath : std::string(); }
    std::string GetRedDotGoldBarPath() const { return model ? model->goldBarPath : std::string(); }
    std::string GetRedDotSuitPiecePath() const { return model ? model->suitPiecePath : std::string(); }

    // Spends today's use of counter 3 (gold bars) or 4 (swimsuit pieces); a reply whose token
    // confirms that counter hands over to the island window.
    void ClaimGoldBars();
    void ClaimPieces();
    void GetTimeRecordByGoldBarRespond(const std::optional<std::string>& reply);
    void GetTimeRecordRespond(const std::optional<std::string>& reply);

    // The debug panel's switch: opens or closes the island regardless of its conditions.
    bool ToggleUnlock();
};

// A counter claim's reply that grants: it parsed, succeeded and its token is this counter's.
bool CounterClaimGranted(const std::optional<std::string>& reply, int index);

}  // namespace Game
