#pragma once
// The grant ledger of a run: every change the wallet makes to a currency or an item, with its
// source. Changes while the player claims a reward window belong to that claim ("window/button");
// all others (income, purchases, spends) are "play", summed per item and game minute. A claim's
// items are then checked against what its window showed: every item shown was granted, nothing
// unlisted was granted, and nothing was granted twice.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "player/token_num.h"
#include "player/wallet_watch.h"

namespace Autoplay {

class Ledger {
public:
    // Listens to the wallet while it lives; entries go into `out` (a JSON array) stamped with
    // `now()`, the run's game time.
    Ledger(nlohmann::json& out, std::function<double()> now);
    ~Ledger();
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;

    // A claim begins: what changes from now on is its own.
    void Open(const std::string& source);
    // The claim ends: its grants (items that are not currencies, spends left out), by item. A
    // window that granted as it opened (a notice, a ticket) granted before the claim: the items
    // it shows that arrived as play shortly before count as its own. `showsEarlierGrant`: the
    // window only shows what an earlier claim granted (the pieces a prize just brought), so the
    // items it shows may be that claim's, each grant shown again once.
    std::map<int, int> Close(const std::vector<int>& shownItems, bool showsEarlierGrant = false);
    // The claim ends without having been made (its touch was held off): nothing shown is taken.
    void Cancel();
    // Writes the "play" sums still open.
    void Flush();

private:
    void Heard(const Game::WalletChange& change);

    nlohmann::json& out_;
    std::function<double()> now_;
    std::string claim_;
    std::map<int, int> claimGrants_;  // item -> number of separate grants in the claim
    // Items granted as play, not yet taken by a claim, with when: a window that grants as it
    // opens may be claimed after others (kept for kOpeningGrantSeconds).
    static constexpr double kOpeningGrantSeconds = 600;
    std::map<int, std::vector<double>> unclaimed_;
    std::map<int, std::vector<double>> claimed_;  // the same for the claims' grants
    int playMinute_ = -1;
    std::map<std::pair<int, bool>, Game::TokenNum> playSums_;  // (item, spent) -> sum this minute
};

// What a claim's grants say against the items its window showed (currencies excluded, since
// the amounts are checked from the wallet): the problems found, none when they agree.
std::vector<std::string> CompareClaim(const std::vector<int>& shownItems, const std::map<int, int>& granted);

}  // namespace Autoplay
