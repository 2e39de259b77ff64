#pragma once
// What the player services call of features that are built on top of them (village, supervisors,
// offline revenue, gift packs) and the short sounds. Each feature hook is wired by its owner when
// that feature starts; an empty hook means the feature is not part of the game yet, and the call
// is skipped (that grant simply does not happen). The sounds go to the audio manager unless a
// test puts its own function here.
#include <functional>
#include <optional>
#include <string_view>

#include "framework/local_clock.h"
#include "player/token_num.h"

namespace Game {

struct PlayerHooks {
    // A short sound by name ("get_item", "cost_diamond"): AudioManager::PlayShortSound.
    std::function<void(std::string_view name)> PlayShortSound;

    // Village: the gold that all product buildings make in `second` seconds.
    std::function<TokenNum(int second)> GetCurPBGold;

    // Supervisors: pieces for the supervisor whose piece item this is.
    std::function<void(int pieceID, int count)> AddPieceToSupervisorByPieceID;
    // Supervisors: the supervisor that owns a skin, and unlocking that skin for it.
    std::function<int(int skinID)> GetSpvsrIDBySkinID;
    std::function<void(int spvsrID, int skinID)> UnlockSKin;

    // Offline revenue: registers the moment of leaving with the server; false while its model
    // does not exist (the clock then keeps its saved moments).
    std::function<bool()> SetOffline;

    // Gift packs: the time of the last claim the controller holds, if any.
    std::function<std::optional<Framework::LocalTime>()> GiftPacksClaimTime;

    // The hooks in use (emptied by the engine reset).
    static PlayerHooks& Current();

    static void PlayShort(std::string_view name) {
        if (auto& play = Current().PlayShortSound) play(name);
    }
};

}  // namespace Game
