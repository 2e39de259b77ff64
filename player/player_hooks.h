#pragma once
// What the player services call of features that are built on top of them (village, supervisors,
// offline revenue, gift packs). Each slot is filled by its owner's install function (see
// hook_slot.h); while it is empty (a test without that feature) the call answers its fallback and
// logs. Short sounds are the framework's one short sound (UIHooks::PlayShortSound).
#include <functional>
#include <optional>
#include <string_view>

#include "framework/hook_slot.h"
#include "framework/local_clock.h"
#include "player/token_num.h"

namespace Game {

using Framework::Owner;
using Framework::Slot;

struct PlayerHooks {
    // Village: the gold that all product buildings make in `second` seconds.
    Slot<TokenNum(int second)> GetCurPBGold{"PlayerHooks.GetCurPBGold", Owner::Village};

    // Supervisors: pieces for the supervisor whose piece item this is.
    Slot<void(int pieceID, int count)> AddPieceToSupervisorByPieceID{"PlayerHooks.AddPieceToSupervisorByPieceID",
                                                                     Owner::Supervisors};
    // Supervisors: the supervisor that owns a skin, and unlocking that skin for it.
    Slot<int(int skinID)> GetSpvsrIDBySkinID{"PlayerHooks.GetSpvsrIDBySkinID", Owner::Supervisors, 0};
    Slot<void(int spvsrID, int skinID)> UnlockSKin{"PlayerHooks.UnlockSKin", Owner::Supervisors};

    // Offline revenue: registers the moment of leaving with the server; false while its model
    // does not exist (the clock then keeps its saved moments).
    Slot<bool()> SetOffline{"PlayerHooks.SetOffline", Owner::Player, false};

    // Gift packs: the time of the last claim the controller holds, if any.
    Slot<std::optional<Framework::LocalTime>()> GiftPacksClaimTime{"PlayerHooks.GiftPacksClaimTime", Owner::GiftPacks};

    // The hooks in use (emptied by the engine reset).
    static PlayerHooks& Current();
};

}  // namespace Game
