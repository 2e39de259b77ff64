/*
 * Drives the server-side neighbours without any timer: a Tick on behalf of a player opens their
 * accounts if needed, grows their towers by the time elapsed and sends the applications that are
 * due. The entries of bots_ and kBots run in parallel, so index i means the same neighbour in
 * both.
 */
#include "server/friends/tower_bots.h"

#include <algorithm>
#include <string>

namespace GameServer {

namespace {

struct BotSpec {
    const char* device;  // never a real device id: those are 32 hexadecimal digits
    const char* nickname;
    int avatar;
    int floors;                 // at its first appearance
    std::int64_t appliesAfter;  // after the player's first tower, in ms
    const char* remark;
};

constexpr std::int64_t kHour = 3600LL * 1000;
constexpr BotSpec kBots[] = {
    {"bot:neighbour-1", "阿福", 2, 3, 0, "一起盖楼吧!"},
    {"bot:neighbour-2", "豆豆", 5, 8, 1 * kHour, "我是隔壁村的豆豆"},
    {"bot:neighbour-3", "老周", 4, 12, 24 * kHour, "互相帮忙，越盖越高"},
};

}  // namespace

void TowerBots::EnsureBots(std::int64_t now) {
    if (!bots_.empty()) return;
    for (const auto& spec : kBots) {
        const std::int64_t id = accounts_.Open(spec.device, now);
        if (accounts_.Nickname(id).empty()) accounts_.SetNickname(id, spec.nickname);
        // Inserts only when the tower is absent, so the starting floors and avatar never overwrite
        // a tower that has grown.
        towers_.Ensure(id, now, spec.floors, spec.avatar);
        bots_.push_back(id);
    }
}

bool TowerBots::IsBot(std::int64_t userId) { return std::find(bots_.begin(), bots_.end(), userId) != bots_.end(); }

void TowerBots::Tick(std::int64_t userId, std::int64_t now) {
    EnsureBots(now);
    towers_.Ensure(userId, now);
    if (IsBot(userId)) return;
    // Whole periods only: 13 hours since the last growth add two floors, and the remaining hour
    // still counts toward the next.
    for (std::int64_t bot : bots_) towers_.Grow(bot, now, kGrowPeriodMs);

    const auto since = db_.Query("SELECT created_ms FROM towers WHERE user_id = ?1", {userId});
    const std::int64_t first = since.empty() ? now : AsInt(since[0][0]);
    for (std::size_t i = 0; i < bots_.size(); ++i) {
        // A tower made in this very Tick has an age of 0, which lets only the entry with a delay
        // of 0 through; the second follows from 3,600,000 ms on.
        if (now - first < kBots[i].appliesAfter) continue;
        // Each bot applies to a player once, whatever the answer.
        const bool firstTime =
            db_.Execute("INSERT OR IGNORE INTO bot_invites(bot_id, user_id) VALUES(?1, ?2)", {bots_[i], userId}) != 0;
        if (firstTime) friends_.Apply(bots_[i], userId, kBots[i].remark, now);
    }
}

}  // namespace GameServer
