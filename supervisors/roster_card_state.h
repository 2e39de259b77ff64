#pragma once
// What a roster card shows of a supervisor: its piece progress and the caption of its piece-ad
// button, and, by the purpose the roster was opened with, its action button and description
// badge. The card window draws these; the captions and badges are localisation keys.
#include <string>

#include "supervisors/supervisor.h"

namespace Game {

// Why the roster is open.
enum class IdentityType { Anchor = 0, Beauty = 1, Building = 2, PVE = 3, None = 4, Enterprise = 5 };
// What the take-off window takes a supervisor from (its data: a building type id, an enterprise id).
enum class RemoveSupState { Building = 0, Enterprise = 1 };

struct CardPieces {
    std::string progressText;  // "3/10", or empty at the top level
    float fill = 1;            // 0 to 1
    std::string adCaption;     // "UnlockSupervisor" or "GetSupervisorPiece"
};

struct CardAction {
    bool owned = false;
    bool showAction = false;
    std::string actionKey;
    bool showBadge = false;
    std::string badgeKey;
};

CardPieces CardPiecesOf(const Supervisor& spvsr);
// `chosenId`: the live stream's supervisor (Anchor) or the dispatched one (PVE); unused otherwise.
CardAction CardActionOf(const Supervisor& spvsr, IdentityType purpose, int chosenId);

}  // namespace Game
