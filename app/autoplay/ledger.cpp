/*
 * Sorts what the wallet reports into claims and play. Heard is the wallet's callback: while claim_
 * holds a source, a change is written at once under it; otherwise it is added to the sums of the
 * running minute, which Flush writes. A claim goes Open, changes, then Close or Cancel, and
 * CompareClaim sets the counts from Close against the window's items.
 */
#include "app/autoplay/ledger.h"

#include <cmath>
#include <utility>

#include "engine/json/json.h"
#include "player/rewards/ui_item.h"

namespace Autoplay {
namespace {

bool Currency(int item) { return item == 1001 || item == 1002 || item == 1003; }

}  // namespace

Ledger::Ledger(nlohmann::json& out, std::function<double()> now) : out_(out), now_(std::move(now)) {
    // An array left by an earlier session is kept and added to.
    if (!out_.is_array()) out_ = nlohmann::json::array();
    Game::WalletWatch() = [this](const Game::WalletChange& change) { Heard(change); };
}

Ledger::~Ledger() {
    Flush();
    // The callback holds this ledger's address, so it may not outlive it.
    Game::WalletWatch() = nullptr;
}

// The source must not be empty: Heard takes an empty claim_ for no claim.
void Ledger::Open(const std::string& source) {
    claim_ = source;
    claimGrants_.clear();
}

std::map<int, int> Ledger::Close(const std::vector<int>& shownItems, bool showsEarlierGrant) {
    const double t = now_();
    for (auto* pool : {&unclaimed_, &claimed_})
        for (auto& [item, times] : *pool)
            std::erase_if(times, [t](double at) { return t - at > kOpeningGrantSeconds; });
    // Takes the earliest grant of the item from `pool`: false when it holds none.
    auto take = [](std::map<int, std::vector<double>>& pool, int item) {
        auto earlier = pool.find(item);
        if (earlier == pool.end() || earlier->second.empty()) return false;
        earlier->second.erase(earlier->second.begin());
        return true;
    };
    for (int item : shownItems) {
        // Items heard during the claim need no earlier grant. This also takes an earlier grant
        // just once when two cells show the same item.
        if (claimGrants_.count(item)) continue;
        const char* how = nullptr;
        if (take(unclaimed_, item))
            how = " (on opening)";
        else if (showsEarlierGrant && take(claimed_, item))
            how = " (shown again)";
        if (!how) continue;
        claimGrants_[item] = 1;
        out_.push_back({{"t", std::round(t * 10) / 10}, {"item", item}, {"source", claim_ + how}});
    }
    claim_.clear();
    return std::exchange(claimGrants_, {});
}

void Ledger::Cancel() {
    claim_.clear();
    claimGrants_.clear();
}

void Ledger::Heard(const Game::WalletChange& change) {
    const double t = now_();
    if (!claim_.empty()) {
        out_.push_back({{"t", std::round(t * 10) / 10},
                        {"item", change.item},
                        {"amount", change.amount},
                        {"spent", change.spent},
                        {"source", claim_}});
        if (!change.spent && !Currency(change.item)) {
            ++claimGrants_[change.item];
            claimed_[change.item].push_back(t);
        }
        return;
    }
    const int minute = static_cast<int>(t / 60);
    // Flush stamps with playMinute_, so it runs before the new minute is set: with minute 1 open,
    // a change at 125 s first writes that minute's sums at t = 60.
    if (minute != playMinute_) {
        Flush();
        playMinute_ = minute;
    }
    if (!change.spent && !Currency(change.item)) unclaimed_[change.item].push_back(t);
    Game::TokenNum amount;
    // An unreadable amount leaves the sum alone, but its grant has been noted above.
    if (!Game::TokenNum::TryParse(change.amount, amount)) return;
    auto& sum = playSums_[{change.item, change.spent}];
    sum = sum + amount;
}

void Ledger::Flush() {
    for (const auto& [key, sum] : playSums_)
        out_.push_back({{"t", playMinute_ * 60},
                        {"item", key.first},
                        {"amount", sum.TokenCountText()},
                        {"spent", key.second},
                        {"source", "play"}});
    playSums_.clear();
}

// Counts are compared one way only: two cells of an item with one grant pass, two cells with three
// grants are reported.
std::vector<std::string> CompareClaim(const std::vector<int>& shownItems, const std::map<int, int>& granted) {
    std::vector<std::string> problems;
    std::map<int, int> shown;
    // Gold shown as an item (income minutes) arrives as gold, which the wallet's amounts check.
    for (int item : shownItems)
        if (!Currency(item) && !Game::UIItem::IsGoldItem(item)) ++shown[item];
    for (const auto& [item, times] : granted) {
        auto it = shown.find(item);
        if (it == shown.end())
            problems.push_back("item " + std::to_string(item) + " granted but not shown");
        else if (times > it->second)
            problems.push_back("item " + std::to_string(item) + " granted twice");
    }
    for (const auto& [item, times] : shown)
        if (!granted.count(item)) problems.push_back("item " + std::to_string(item) + " shown but not granted");
    return problems;
}

}  // namespace Autoplay
