#pragma once
// A supervisor's figure as the windows and pop-ups show it: an instance of the figure template (a
// drawn skeleton that idles) dressed in the skin the supervisor wears, with the supervisor's photo
// as its face.
#include "engine/core/node.h"
#include "supervisors/supervisor.h"

namespace Game {

// The attachment of the figures' head that shows a face.
inline constexpr const char* kFaceAttachment = "head";
inline constexpr const char* kSupervisorFigureTemplate = "Assets/GameAssets/Prefab/Supervisor/SupervisorFigure.json";

// A new figure under `parent` (none: without a parent); null when the template is missing.
engine::Node* MakeSupervisorFigure(const Supervisor& supervisor, engine::Node* parent = nullptr);
// Puts the figure in the supervisor's worn skin (after a skin change).
void DressSupervisorFigure(engine::Node* figure, const Supervisor& supervisor);

}  // namespace Game
