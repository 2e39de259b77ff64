#include "server/charm_city/board_text.h"

#include "engine/json/json.h"
#include "server/charm_city/season_routes.h"

namespace GameServer {

BoardText::BoardText(const std::vector<Participant>& rows) {
    // Each row is dumped as ParticipantJson makes it; a bot's row is dumped with an empty GDP and
    // cut there. Quotes inside strings are escaped, so the first `"gdp":""` is the key's.
    static const std::string kOpenGdp = R"("gdp":")";
    std::string pending = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Participant& p = rows[i];
        if (i > 0) pending += ',';
        nlohmann::json row = ParticipantJson(p, 0);
        if (!p.bot) {
            pending += row.dump();
            continue;
        }
        row["gdp"] = "";
        const std::string text = row.dump();
        const std::size_t cut = text.find(kOpenGdp + '"') + kOpenGdp.size();
        pending.append(text, 0, cut);
        pieces_.push_back({std::move(pending), p.gdp});
        pending = text.substr(cut + 1);  // past the closing quote, which For writes
    }
    end_ = std::move(pending) + "]";
    for (const auto& piece : pieces_) fixedSize_ += piece.text.size() + 16;
    fixedSize_ += end_.size();
}

std::string BoardText::For(std::int64_t viewerGdp) const {
    std::string out;
    out.reserve(fixedSize_);
    for (const auto& piece : pieces_) {
        out += piece.text;
        // A GDP text is digits, a point and the units' characters: nothing to escape.
        out += GdpText(BotGdp(piece.perMille, viewerGdp));
        out += '"';
    }
    out += end_;
    return out;
}

}  // namespace GameServer
