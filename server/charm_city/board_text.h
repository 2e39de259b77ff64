#pragma once
// The leaderboard's JSON text, made once per read of the board: it is asked for far more often
// than it changes, and only a bot's GDP (thousandths of the viewer's) differs between viewers, so
// each row is serialized once with that value left open.
#include <cstdint>
#include <string>
#include <vector>

#include "server/charm_city/season_store.h"

namespace GameServer {

class BoardText {
public:
    explicit BoardText(const std::vector<Participant>& rows);
    // The board as a JSON array of ParticipantJson rows, byte for byte, seen by a viewer of
    // `viewerGdp`.
    std::string For(std::int64_t viewerGdp) const;

private:
    // Fixed text, then a bot's GDP (per mille of the viewer's) as a JSON string.
    struct Piece {
        std::string text;
        std::int64_t perMille = 0;
    };
    std::vector<Piece> pieces_;
    std::string end_;
    std::size_t fixedSize_ = 0;
};

}  // namespace GameServer
