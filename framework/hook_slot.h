#pragma once
// A call from one feature into a feature built after it, as a named slot: the function its owner
// plugs in, the slot's name, the feature that owns it and what the call answers while nothing is
// plugged in. Calling an empty slot logs once, as information while its owner is not part of the
// game and as an error once it is (then someone forgot to wire it); the call answers the fallback.
// Each feature's install function opens an Installing scope, which marks the feature built and
// records it as the filler of every slot filled meanwhile, so the wiring test can ask every slot
// whether its owner, and only its owner, filled it.
//
//   Slot<int()> committeeLevel{"FeatureHooks.committeeLevel", Owner::Village, 1};
//   Installing installing(Owner::Village);      // first thing in the village's install function
//   hooks.committeeLevel = [] { return ...; };   // the owner fills its slot
//   const int level = hooks.committeeLevel();    // the caller: the function, or 1 and a log line
//
// A slot is only for a call that must go up the libraries: a caller that links its callee calls
// it. A caller never tests a slot before calling it (that would hide a wiring fault); a slot whose
// empty meaning is a working default (the game's HTTP client) says so with EmptyDefault, never
// counts as unwired, and its caller takes the default when it is empty.
// Assigning one slot to another copies only the function and its filler, so `hooks = Hooks{}`
// empties them all.
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/reset.h"

namespace Framework {

// The features of the game, each with its install function.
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
    Commerce,    // the e-commerce building and its specialties
    LiveStream,  // the live-stream selling and its anchor
    Count,       // not a feature: the number of them; new features go above
};
const char* ToString(Owner owner);

// Which features are part of this game: each install function marks its own.
class Features {
public:
    static void MarkBuilt(Owner owner);
    static bool Built(Owner owner);
    // The feature whose install function runs now (see Installing), if any.
    static std::optional<Owner> NowInstalling();
    // A call site that goes without `owner`'s feature says so here (`what` names the call): as
    // information while the feature is not part of this game, as an error once it is. The error
    // is kept for WiringFaults: a built feature's call must never take that branch.
    static void ReportMissing(Owner owner, const std::string& what);
};

// Opened first thing by a feature's install function: marks the feature built and, while it
// lives, records the feature as the filler of every slot filled. An install that runs another's
// install inside it gets its own feature back when the inner one ends.
class Installing {
public:
    explicit Installing(Owner owner);
    ~Installing();
    Installing(const Installing&) = delete;
    Installing& operator=(const Installing&) = delete;

private:
    std::optional<Owner> outer_;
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
    // The feature whose install function filled the slot; none while empty or when it was filled
    // outside every install function (a default made with the slot's table, a test's function).
    std::optional<Owner> FilledBy() const { return filledBy_; }

    // Every slot that exists now, in creation order.
    static std::vector<const SlotBase*> All();

protected:
    SlotBase(const char* name, Owner owner, const char* emptyDefault);
    SlotBase(const SlotBase& other);
    SlotBase& operator=(const SlotBase& other);
    virtual ~SlotBase();
    // The log line of a call while empty, once until the slot is assigned again.
    void ReportEmpty() const;
    // The slot was assigned: notes who filled it (the feature installing now), or that it is empty.
    void NoteFilled(bool wired);

    mutable bool reported_ = false;
    std::optional<Owner> filledBy_;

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
        filledBy_ = other.filledBy_;
        reported_ = false;
        return *this;
    }
    template <class F>
    requires std::is_constructible_v<Function, F&&> &&(!std::is_same_v<std::decay_t<F>, Slot>)Slot& operator=(F&& f) {
        fn_ = std::forward<F>(f);
        NoteFilled(static_cast<bool>(fn_));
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

// What is wrong with the wiring of the slots that exist now, one line each: a slot filled by an
// install function other than its owner's, an empty slot whose owner is part of the game, and a
// call site that went without a feature that is part of the game (Features::ReportMissing).
// Empty when every call between features is connected by its owner.
std::vector<std::string> WiringFaults();

// The one table of a feature's hook slots, made on first use and emptied by every engine reset, so
// that no test or embedded run inherits another's wiring. Each hook struct's accessor returns this.
template <class Hooks>
Hooks& HookTable() {
    static Hooks hooks;
    engine::Resets::Register(&hooks, [] { hooks = Hooks{}; });
    return hooks;
}

}  // namespace Framework
