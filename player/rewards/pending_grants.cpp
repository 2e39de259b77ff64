/*
 * Keeps a saved list of rewards that are owed or were taken before. Hold turns a reward form into
 * a grant and Add stores it, Take marks it once the form is claimed, and Owed lists what is still
 * open. Data loads the list on first use and Save writes it whole. Pointers from Find and
 * references from Data lead into that list, so they must not be kept across Add, Take, Drop or
 * Reset.
 */
#include "player/rewards/pending_grants.h"

#include <algorithm>
#include <optional>

#include "engine/core/reset.h"
#include "framework/data_store.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "player/rewards/show_rewards_forms.h"

namespace Game {
namespace {

std::optional<PendingGrantsData>& Loaded() {
    static std::optional<PendingGrantsData> data;
    return data;
}

PendingGrant* FindIn(PendingGrantsData& data, int id) {
    for (auto& g : data.grants)
        if (g.id == id) return &g;
    return nullptr;
}

// Taken grants are kept only while they have a key, and only the newest of them.
void Trim(PendingGrantsData& data) {
    std::erase_if(data.grants, [](const PendingGrant& g) { return g.taken && g.key.empty(); });
    std::size_t taken = std::count_if(data.grants.begin(), data.grants.end(), [](const auto& g) { return g.taken; });
    // New grants go to the end, so walking from the front drops the oldest: with 34 taken ones the
    // first 2 go. Untaken grants are stepped over and do not count against the limit.
    for (auto it = data.grants.begin(); taken > PendingGrants::kTakenKept && it != data.grants.end();) {
        if (it->taken) {
            it = data.grants.erase(it);
            --taken;
        } else {
            ++it;
        }
    }
}

}  // namespace

std::vector<TolvaneConfig::RewardItem> PendingGrant::Rewards() const {
    std::vector<TolvaneConfig::RewardItem> out;
    for (const auto& item : items) out.push_back({item.id, item.number});
    return out;
}

PendingGrantsData& PendingGrants::Data() {
    auto& data = Loaded();
    if (!data) {
        data = Framework::DataStore::Read<PendingGrantsData>(kSaveKey).value_or(PendingGrantsData{});
        engine::Resets::Register(&data, [] { Loaded().reset(); });
    }
    return *data;
}

void PendingGrants::Save() { Framework::DataStore::Write(kSaveKey, Data()); }

int PendingGrants::Add(PendingGrant grant) {
    auto& data = Data();
    // Without a key a repeat cannot be recognised, so such a grant is added each time. With one,
    // the kept grant stays as it is and the new items are ignored.
    if (!grant.key.empty()) {
        for (const auto& g : data.grants)
            if (g.source == grant.source && g.key == grant.key) return g.taken ? 0 : g.id;
    }
    // lastId is saved with the list and not lowered by Drop, so ids are not reused. The first one
    // is 1, which leaves 0 free to mean no grant.
    grant.id = ++data.lastId;
    grant.taken = false;
    data.grants.push_back(std::move(grant));
    Save();
    return data.grants.back().id;
}

int PendingGrants::Hold(UIShowRewardsDataBase& form, const std::string& source, const std::string& key,
                        const std::string& title) {
    PendingGrant grant;
    grant.source = source;
    grant.key = key;
    grant.title = title;
    std::vector<TolvaneConfig::RewardItem> shown;
    if (form.RewardItems) shown = *form.RewardItems;
    if (auto* two = dynamic_cast<TwoButtonShowRewards*>(&form)) {
        // Scales as the form's Show does, so the stored numbers match the window: with NormalRatio
        // 1.5 an item of 10 is kept as 15. The video's ratio is stored apart and not multiplied
        // in.
        shown = ShownRewards(shown, two->NormalRatio);
        grant.button = two->normalName.empty() ? grant.button : two->normalName;
        grant.adsType = static_cast<int>(two->adsType);
        grant.ratio = two->ratio;
        grant.doubleButton = two->doubleName;
    } else if (auto* one = dynamic_cast<OneCloseButtonShowRewards*>(&form); one && !one->btnName.empty()) {
        grant.button = one->btnName;
    }
    for (const auto& item : shown) grant.items.push_back({item.ItemID, item.ItemNumber});
    form.pendingId = Add(std::move(grant));
    return form.pendingId;
}

void PendingGrants::Take(int id) {
    auto& data = Data();
    auto* grant = FindIn(data, id);
    if (!grant || grant->taken) return;
    // Marked before Trim, which can then remove a grant without a key; the pointer must not be
    // used after that.
    grant->taken = true;
    Trim(data);
    if (auto* player = Framework::SystemControl::Get<PlayerSystem>()) player->SaveData();
    Save();
}

void PendingGrants::Drop(int id) {
    auto& data = Data();
    if (std::erase_if(data.grants, [id](const PendingGrant& g) { return g.id == id; }) > 0) Save();
}

const PendingGrant* PendingGrants::Find(int id) { return FindIn(Data(), id); }

const PendingGrant* PendingGrants::Find(const std::string& source, const std::string& key) {
    for (const auto& g : Data().grants)
        if (g.source == source && g.key == key) return &g;
    return nullptr;
}

std::vector<PendingGrant> PendingGrants::Owed() {
    // Copies, so a caller can Take a grant while walking the result.
    std::vector<PendingGrant> owed;
    for (const auto& g : Data().grants)
        if (!g.taken) owed.push_back(g);
    return owed;
}

void PendingGrants::Reset() { Loaded().reset(); }

}  // namespace Game
