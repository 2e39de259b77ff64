#pragma once
// Every change the wallet makes to a currency or an item, told as it happens to whoever keeps a
// ledger of them (the autoplayer's report). Nobody listens unless a watcher is set.
#include <functional>
#include <string>

namespace Game {

struct WalletChange {
    int item = 0;        // the Item row; gold 1001, diamonds 1002, GDP 1003
    std::string amount;  // as the game writes amounts ("1.2万", "15")
    bool spent = false;
};

inline std::function<void(const WalletChange&)>& WalletWatch() {
    static std::function<void(const WalletChange&)> watch;
    return watch;
}

inline void TellWallet(int item, std::string amount, bool spent = false) {
    if (auto& watch = WalletWatch()) watch(WalletChange{item, std::move(amount), spent});
}

}  // namespace Game
