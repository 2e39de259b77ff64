#pragma once
// A call from one feature into a feature built after it, as a named slot: the function its owner
// plugs in, the slot's name, the feature that owns it and what the call answers while nothing is
// plugged in. Calling an empty slot logs once, as information while its owner is not part of the
// game yet and as an error once it is (then someone forgot to wire it); the call answers the
// fallback. Each feature's install function marks the feature built and fills its slots, so the
// wiring test can ask every slot whose owner is built whether it is filled.
//
//   Slot<void(bool)> SetTutorialBuildingTransfer{"VillageHooks.SetTutorialBuildingTransfer", Owner::Tutorial};
//   Slot<int()> committeeLevel{"FeatureHooks.committeeLevel", Owner::Village, 1};
//   hooks.committeeLevel = [] { return ...; };   // the owner, in its install function
//   const int level = hooks.committeeLevel();    // the caller: the function, or 1 and a log line
//
// A slot whose empty meaning is a working default (the game's HTTP client) says so with
// EmptyDefault; it never counts as unwired and its caller takes the default when it is empty.
// Assigning one slot to another copies only the function, so `hooks = Hooks{}` empties them all.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/reset.h"

namespace Framework {

// The features of the game, built or still to come.
enum class Owner {
    Framework,
    Player,
    Tutorial,
    Village,
    MilestoneTalks,
    Story,
    PVE,  // the PVE map and its points
    Supervisors,
    DailyTasks,
    HiddenTasks,
    Charms,
    LuckyDraw,
    BeautyContest,
    CharmCity,
    Tower,
    GiftPacks,
    Merchants,
    SignIn,
    Island,
    Commerce,         // the e-commerce building and its specialties
    LiveStream,       // the live-stream selling and its anchor
    SystemClipboard,  // the platform's clipboard (engine::Clipboard)
    Count,            // not a feature: the number of them; new features go above
};
const char* ToString(Owner owner);

// Which features are part of this game: each install function marks its own.
class Features {
public:
    static void MarkBuilt(Owner owner);
    static bool Built(Owner owner);
};

// The empty slot means the default named here; nothing needs plugging in.
struct EmptyDefault {
    const char* meaning;
};

class SlotBase {
public:
    const std::string& Name() const { return name_; }
    Owner OwnerFeature() const { return owner_; }
    // Empty is a working default (see EmptyDefault).
    bool EmptyIsDefault() const { return emptyDefault_ != nullptr; }
    virtual bool Wired() const = 0;

    // Every slot that exists now, in creation order.
    static std::vector<const SlotBase*> All();

protected:
    SlotBase(const char* name, Owner owner, const char* emptyDefault);
    SlotBase(const SlotBase& other);
    SlotBase& operator=(const SlotBase& other);
    virtual ~SlotBase();
    // The log line of a call while empty, once until the slot is assigned again.
    void ReportEmpty() const;

    mutable bool reported_ = false;

private:
    std::string name_;
    Owner owner_;
    const char* emptyDefault_;
};

template <class Sig>
class Slot;

template <class R, class... A>
class Slot<R(A...)> final : public SlotBase {
    struct NoValue {};
    using Fallback = std::conditional_t<std::is_void_v<R>, NoValue, R>;

public:
    using Function = std::function<R(A...)>;

    Slot(const char* name, Owner owner) : SlotBase(name, owner, nullptr) {}
    Slot(const char* name, Owner owner, Fallback fallback) requires(!std::is_void_v<R>)
        : SlotBase(name, owner, nullptr), fallback_(std::move(fallback)) {}
    Slot(const char* name, Owner owner, EmptyDefault empty) : SlotBase(name, owner, empty.meaning) {}
    Slot(const Slot& other) = default;
    Slot& operator=(const Slot& other) {
        fn_ = other.fn_;
        reported_ = false;
        return *this;
    }
    template <class F>
    requires std::is_constructible_v<Function, F&&> &&(!std::is_same_v<std::decay_t<F>, Slot>)Slot& operator=(F&& f) {
        fn_ = std::forward<F>(f);
        reported_ = false;
        return *this;
    }

    bool Wired() const override { return static_cast<bool>(fn_); }
    explicit operator bool() const { return Wired(); }
    const Function& function() const { return fn_; }

    // The plugged-in function, or (logged once) the fallback.
    R operator()(A... args) const {
        if (fn_) return fn_(std::forward<A>(args)...);
        ReportEmpty();
        if constexpr (!std::is_void_v<R>) return fallback_;
    }

private:
    Function fn_;
    [[no_unique_address]] Fallback fallback_{};
};

// The one table of a feature's hook slots, made on first use and emptied by every engine reset, so
// that no test or embedded run inherits another's wiring. Each hook struct's accessor returns this.
template <class Hooks>
Hooks& HookTable() {
    static Hooks hooks;
    engine::Resets::Register(&hooks, [] { hooks = Hooks{}; });
    return hooks;
}

}  // namespace Framework
