/*
 * Turns a supervisor's stored numbers into the texts, bar fill and badges of its card, without
 * changing the supervisor. Piece progress is worked out for unowned supervisors too, while the
 * action part stays empty for them.
 */
#include "supervisors/roster_card_state.h"

namespace Game {

CardPieces CardPiecesOf(const Supervisor& s) {
    CardPieces p;
    p.adCaption = s.Level <= 0 ? "UnlockSupervisor" : "GetSupervisorPiece";
    if (s.PieceNum == -1) return p;  // the top level: a full bar and no text
    p.progressText = std::to_string(s.PieceNum) + "/" + std::to_string(s.PieceMax);
    // 3 of 10 pieces fill 0.3 of the bar. 12 of 10 are cut to a full bar while the text still says
    // 12/10, and a PieceMax of 0 gives a full bar without dividing.
    p.fill = s.PieceMax > 0 ? static_cast<float>(s.PieceNum) / static_cast<float>(s.PieceMax) : 1.0f;
    if (p.fill > 1) p.fill = 1;
    if (p.fill < 0) p.fill = 0;
    return p;
}

CardAction CardActionOf(const Supervisor& s, IdentityType purpose, int chosenId) {
    CardAction a;
    a.owned = s.Owned();
    if (!a.owned) return a;
    // A null key hides that element.
    auto show = [&a](const char* action, const char* badge) {
        a.showAction = action != nullptr;
        a.actionKey = action ? action : "";
        a.showBadge = badge != nullptr;
        a.badgeKey = badge ? badge : "";
    };
    switch (purpose) {
        case IdentityType::Anchor:
            s.ID == chosenId ? show(nullptr, "AlreadyOnline") : show("Switch", nullptr);
            break;
        case IdentityType::Building:
            show("Work", s.BuildingTypeID != -1 ? "AlreadyOnWork" : nullptr);
            break;
        case IdentityType::PVE:
            s.ID == chosenId ? show(nullptr, "AlreadyOnTheWay") : show("Fight", nullptr);
            break;
        case IdentityType::Enterprise:
            show("Work", s.EnterpriseID != -1 ? "AlreadyOnWork" : nullptr);
            break;
        case IdentityType::None:
        case IdentityType::Beauty:
            show(nullptr, s.BuildingTypeID != -1 ? "AlreadyOnWork" : nullptr);
            break;
    }
    return a;
}

}  // namespace Game
