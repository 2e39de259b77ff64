/*
 * Keeps the records by which hook slots are checked: the live slots, the features marked built,
 * the feature installing now and the calls that went without a built feature. A slot enters the
 * registry when constructed and leaves it when destroyed. An Installing scope sets the current
 * feature, NoteFilled copies it into an assigned slot, and WiringFaults later compares it with the
 * slot's owner. The mutex guards only the registry.
 */
#include "framework/hook_slot.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/reset.h"

namespace Framework {
namespace {

constexpr int kOwnerCount = static_cast<int>(Owner::Count);

std::array<bool, kOwnerCount>& BuiltFlags() {
    static std::array<bool, kOwnerCount> built{};
    return built;
}

struct Registry {
    std::mutex mutex;
    std::vector<const SlotBase*> slots;
};
Registry& Slots() {
    static Registry* registry = new Registry;  // outlives every static slot
    return *registry;
}

std::optional<Owner>& NowInstallingOwner() {
    static std::optional<Owner> owner;
    return owner;
}

// The call sites that went without a feature already part of the game, for WiringFaults.
std::vector<std::pair<Owner, std::string>>& MissingReports() {
    static std::vector<std::pair<Owner, std::string>> reports;
    engine::Resets::Register(&reports, [] { reports.clear(); });
    return reports;
}

void Add(const SlotBase* slot) {
    auto& r = Slots();
    std::lock_guard lock(r.mutex);
    r.slots.push_back(slot);
}

}  // namespace

const char* ToString(Owner owner) {
    // Names must stand in the order of the Owner enum, because the value is the index:
    // Owner::Village is 3 and picks the fourth name. The assertion checks only the count.
    static constexpr const char* kNames[] = {
        "Framework",   "Player",     "Tutorial",    "Village", "MilestoneTalks", "Story",         "PVE",
        "Supervisors", "DailyTasks", "HiddenTasks", "Charms",  "LuckyDraw",      "BeautyContest", "CharmCity",
        "Tower",       "GiftPacks",  "Merchants",   "SignIn",  "Island",         "Commerce",      "LiveStream",
    };
    static_assert(std::size(kNames) == kOwnerCount, "every feature needs its name");
    return kNames[static_cast<int>(owner)];
}

void Features::MarkBuilt(Owner owner) {
    engine::Resets::Register(&BuiltFlags(), [] { BuiltFlags() = {}; });
    BuiltFlags()[static_cast<int>(owner)] = true;
}

bool Features::Built(Owner owner) { return BuiltFlags()[static_cast<int>(owner)]; }

std::optional<Owner> Features::NowInstalling() { return NowInstallingOwner(); }

void Features::ReportMissing(Owner owner, const std::string& what) {
    if (!Built(owner)) {
        engine::Log::Info(what + ": " + ToString(owner) + " is not part of the game");
        return;
    }
    engine::Log::Error(what + ": " + ToString(owner) + " is part of the game but this call went without it");
    MissingReports().emplace_back(owner, what);
}

// outer_ takes the previous owner before the body overwrites it. If Village's install opens
// Story's, the inner scope holds Village and its destructor puts it back; the outermost one
// restores none.
Installing::Installing(Owner owner) : outer_(NowInstallingOwner()) {
    Features::MarkBuilt(owner);
    NowInstallingOwner() = owner;
}

Installing::~Installing() { NowInstallingOwner() = outer_; }

SlotBase::SlotBase(const char* name, Owner owner, const char* emptyDefault)
    : name_(name), owner_(owner), emptyDefault_(emptyDefault) {
    Add(this);
}

// The registry holds addresses, so a copy has to enter itself or All would miss it.
SlotBase::SlotBase(const SlotBase& other)
    : reported_(other.reported_),
      filledBy_(other.filledBy_),
      name_(other.name_),
      owner_(other.owner_),
      emptyDefault_(other.emptyDefault_) {
    Add(this);
}

SlotBase& SlotBase::operator=(const SlotBase&) { return *this; }  // a slot keeps its own name and owner

SlotBase::~SlotBase() {
    auto& r = Slots();
    std::lock_guard lock(r.mutex);
    // The search starts at the newest slot. A reverse iterator's base lies one element further on,
    // hence the step: with a, b, c and b ending, it.base() is c and next(it).base() is b. Erasing
    // in place keeps the creation order.
    auto it = std::find(r.slots.rbegin(), r.slots.rend(), this);
    if (it != r.slots.rend()) r.slots.erase(std::next(it).base());
}

std::vector<const SlotBase*> SlotBase::All() {
    auto& r = Slots();
    // The caller walks a copy without the lock, but each pointer is good only while its slot
    // lives.
    std::lock_guard lock(r.mutex);
    return r.slots;
}

void SlotBase::NoteFilled(bool wired) {
    // Emptying a slot clears its filler even inside an Installing scope.
    filledBy_ = wired ? Features::NowInstalling() : std::nullopt;
    reported_ = false;
}

void SlotBase::ReportEmpty() const {
    if (reported_) return;
    reported_ = true;
    if (emptyDefault_) return;  // its caller takes the default
    if (Features::Built(owner_))
        engine::Log::Error(name_ + ": " + ToString(owner_) + " is part of the game but nothing is plugged in here");
    else
        engine::Log::Info(name_ + ": not part of the game yet");
}

std::vector<std::string> WiringFaults() {
    std::vector<std::string> faults;
    for (const SlotBase* slot : SlotBase::All()) {
        const std::string owner = ToString(slot->OwnerFeature());
        if (slot->Wired()) {
            // A slot with no recorded filler passes. A Village slot filled during Story's install
            // is listed as filled by Story, owned by Village.
            if (slot->FilledBy() && *slot->FilledBy() != slot->OwnerFeature())
                faults.push_back(slot->Name() + ": filled by " + ToString(*slot->FilledBy()) + ", owned by " + owner);
        } else if (Features::Built(slot->OwnerFeature()) && !slot->EmptyIsDefault()) {
            faults.push_back(slot->Name() + ": empty, but " + owner + " is part of the game");
        }
    }
    for (const auto& [owner, what] : MissingReports())
        if (Features::Built(owner))
            faults.push_back(what + ": went without " + std::string(ToString(owner)) + ", which is part of the game");
    return faults;
}

}  // namespace Framework
