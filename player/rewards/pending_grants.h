#pragma once
// Rewards that have been paid for (a server use, a counter, a local mark) but whose pop-up button
// has not been taken yet. Each is saved the moment it is paid for, offered again at every start
// until its button is taken, and granted exactly once: taking it forgets it and saves the wallet
// in the same step. One store for every feature ("PendingGrants" in the save folder).
//
//   auto form = UIShowRewardsDataBase::New<SomeShowRewards>(items);
//   PendingGrants::Hold(*form, "Egg");          // saved now; the form's claim settles it
//
// A grant may carry the feature's own name for it (`key`: a season, a building); a second hold
// with the same source and key returns the grant already kept, and one already taken is kept
// as taken for a while so that a late repeat from the server is not paid again.
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "engine/json/json_members.h"

namespace Game {

class UIShowRewardsDataBase;

struct PendingItem {
    int id = 0;
    int number = 0;
    JSON_MEMBERS(PendingItem, id, number)
};

struct PendingGrant {
    int id = 0;
    std::string source;  // the feature that paid for it
    std::string key;     // the feature's own name for it; empty: none
    std::string title;   // the pop-up's title; empty: the window's own
    std::string button = "领取";
    std::vector<PendingItem> items;  // as shown, every ratio applied
    // A doubling video offered with it (0: none), its factor and its button.
    int adsType = 0;
    float ratio = 1;
    std::string doubleButton;
    bool taken = false;
    JSON_MEMBERS(PendingGrant, id, source, key, title, button, items, adsType, ratio, doubleButton, taken)

    std::vector<TolvaneConfig::RewardItem> Rewards() const;
};

struct PendingGrantsData {
    int lastId = 0;
    std::vector<PendingGrant> grants;
    JSON_MEMBERS(PendingGrantsData, lastId, grants)
};

class PendingGrants {
public:
    static constexpr const char* kSaveKey = "PendingGrants";
    // Taken grants with a key kept to refuse a repeat.
    static constexpr std::size_t kTakenKept = 32;

    // Keeps `grant` pending and saves the store now. Returns its id; 0 when a grant of the same
    // source and key was taken already (nothing to pay again).
    static int Add(PendingGrant grant);
    // Keeps the form's reward (its list as the window will show it) pending and ties its claim
    // to it. Returns the grant's id, 0 as Add does.
    static int Hold(UIShowRewardsDataBase& form, const std::string& source, const std::string& key = "",
                    const std::string& title = "");
    // The grant's button was taken (its items are already in the wallet): forgets it and saves
    // the store and the wallet together.
    static void Take(int id);
    // Forgets a grant that was never paid for after all (the server refused the spend).
    static void Drop(int id);

    static const PendingGrant* Find(int id);
    static const PendingGrant* Find(const std::string& source, const std::string& key);
    // The grants still owed, oldest first.
    static std::vector<PendingGrant> Owed();

    // Forgets what is in memory; the next use reads the save again (a new start).
    static void Reset();

private:
    static PendingGrantsData& Data();
    static void Save();
};

}  // namespace Game
