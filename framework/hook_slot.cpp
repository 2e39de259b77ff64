#include "framework/hook_slot.h"

#include <algorithm>
#include <array>
#include <mutex>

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

void Add(const SlotBase* slot) {
    auto& r = Slots();
    std::lock_guard lock(r.mutex);
    r.slots.push_back(slot);
}

}  // namespace

const char* ToString(Owner owner) {
    static constexpr const char* kNames[] = {
        "Framework",     "Player",      "Tutorial",   "Village",         "MilestoneTalks", "Story",
        "PVE",           "Supervisors", "DailyTasks", "HiddenTasks",     "Charms",         "LuckyDraw",
        "BeautyContest", "CharmCity",   "Tower",      "GiftPacks",       "Merchants",      "SignIn",
        "Island",        "Commerce",    "LiveStream", "SystemClipboard",
    };
    static_assert(std::size(kNames) == kOwnerCount, "every feature needs its name");
    return kNames[static_cast<int>(owner)];
}

void Features::MarkBuilt(Owner owner) {
    engine::Resets::Register(&BuiltFlags(), [] { BuiltFlags() = {}; });
    BuiltFlags()[static_cast<int>(owner)] = true;
}

bool Features::Built(Owner owner) { return BuiltFlags()[static_cast<int>(owner)]; }

SlotBase::SlotBase(const char* name, Owner owner, const char* emptyDefault)
    : name_(name), owner_(owner), emptyDefault_(emptyDefault) {
    Add(this);
}

SlotBase::SlotBase(const SlotBase& other)
    : reported_(other.reported_), name_(other.name_), owner_(other.owner_), emptyDefault_(other.emptyDefault_) {
    Add(this);
}

SlotBase& SlotBase::operator=(const SlotBase&) { return *this; }  // a slot keeps its own name and owner

SlotBase::~SlotBase() {
    auto& r = Slots();
    std::lock_guard lock(r.mutex);
    auto it = std::find(r.slots.rbegin(), r.slots.rend(), this);
    if (it != r.slots.rend()) r.slots.erase(std::next(it).base());
}

std::vector<const SlotBase*> SlotBase::All() {
    auto& r = Slots();
    std::lock_guard lock(r.mutex);
    return r.slots;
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

}  // namespace Framework
