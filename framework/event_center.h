#pragma once
// The process-wide event bus. A broadcaster names an event kind and passes zero to five typed
// arguments; every listener registered for that kind is called at once, in registration order.
// Each kind is bound to one listener signature, fixed by its first listener; adding, removing or
// broadcasting with another signature throws EventException with the bus's fixed message.
//
//   EventCenter::AddListener(EventMsgType::GoldChange, CallBack<>(this, &TopBar::OnGoldChange));
//   EventCenter::AddListener(EventMsgType::SpvsrSkinChanged, CallBack<int>(this, &Card::OnSkin));
//   EventCenter::Broadcast(EventMsgType::SpvsrSkinChanged, 5);
//   EventCenter::RemoveListener(EventMsgType::GoldChange, CallBack<>(this, &TopBar::OnGoldChange));
//
// Two listeners are the same when they have the same target and the same operation: a CallBack
// made again from the same object and member function removes the one added before. A CallBack
// made from a lambda is its own identity, shared by its copies: keep it to remove it.
// The listeners called by a broadcast are fixed when it starts. A listener that throws stops that
// broadcast and the exception reaches the broadcaster. Main thread only.
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/type_name.h"
#include "framework/event_msg_type.h"

namespace Framework {

class EventException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
std::string ArgName(const std::type_info& type);
std::uint64_t NextCallBackId();
}  // namespace detail

template <class... Args>
class CallBack {
public:
    CallBack() = default;  // empty: no target and no operation

    template <class Obj>
    CallBack(Obj* target, void (Obj::*method)(Args...)) : target_(target) {
        SetOp(method);
        fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    }
    template <class Obj>
    CallBack(const Obj* target, void (Obj::*method)(Args...) const) : target_(target) {
        SetOp(method);
        fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    }
    CallBack(void (*function)(Args...)) {  // NOLINT: implicit, like a delegate from a method group
        SetOp(function);
        fn_ = function;
    }
    // Any other callable (a lambda): an identity of its own, kept by copies. The constraint keeps
    // a CallBack itself out, which clang-tidy 14 does not read from a requires-clause (NOLINT).
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, CallBack> &&
             !std::is_convertible_v<F, void (*)(Args...)>) explicit CallBack(F&& callable)  // NOLINT
        : fn_(std::forward<F>(callable)) {
        SetOp(detail::NextCallBackId());
    }

    void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const CallBack& o) const { return target_ == o.target_ && op_ == o.op_; }

    static std::string TypeName() {
        if constexpr (sizeof...(Args) == 0) {
            return "CallBack";
        } else {
            std::string name = "CallBack<";
            bool first = true;
            ((name += (first ? "" : ", ") + detail::ArgName(typeid(Args)), first = false), ...);
            return name + ">";
        }
    }

private:
    template <class P>
    void SetOp(const P& p) {
        static_assert(sizeof(P) <= sizeof(op_));
        std::memcpy(op_.data(), &p, sizeof(P));
    }

    std::function<void(Args...)> fn_;
    const void* target_ = nullptr;
    std::array<unsigned char, 16> op_{};
};

class EventCenter {
public:
    template <class... Args>
    static void AddListener(EventMsgType e, CallBack<Args...> listener) {
        Entry& entry = OnListenerAdding(e, typeid(CallBack<Args...>), CallBack<Args...>::TypeName());
        if (!listener) return;  // an empty listener adds nothing
        auto next = std::make_shared<std::vector<CallBack<Args...>>>();
        if (entry.listeners) *next = *std::static_pointer_cast<const std::vector<CallBack<Args...>>>(entry.listeners);
        next->push_back(std::move(listener));
        entry.type = typeid(CallBack<Args...>);
        entry.typeName = CallBack<Args...>::TypeName();
        entry.count = static_cast<int>(next->size());
        entry.listeners = std::move(next);
    }

    template <class... Args>
    static void RemoveListener(EventMsgType e, CallBack<Args...> listener) {
        Entry& entry = OnListenerRemoving(e, typeid(CallBack<Args...>), CallBack<Args...>::TypeName());
        const auto& current = *std::static_pointer_cast<const std::vector<CallBack<Args...>>>(entry.listeners);
        for (auto i = current.size(); i-- > 0;) {
            if (current[i] == listener) {  // the last appearance goes
                auto next = std::make_shared<std::vector<CallBack<Args...>>>(current);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entry.count = static_cast<int>(next->size());
                entry.listeners = next->empty() ? nullptr : std::shared_ptr<const void>(std::move(next));
                break;
            }
        }
        OnListenerRemoved(e);
    }

    template <class... Args>
    static void Broadcast(EventMsgType e, Args... args) {
        auto it = Table().find(e);
        if (it == Table().end()) return;
        if (!it->second.listeners || it->second.type != typeid(CallBack<Args...>))
            throw EventException("广播事件错误：事件" + ToString(e) + "对应委托具有不同的类型");
        // Fixed at the start: adds and removes made by listeners apply from the next broadcast.
        auto snapshot = std::static_pointer_cast<const std::vector<CallBack<Args...>>>(it->second.listeners);
        for (const auto& listener : *snapshot) listener(args...);
    }

    // Number of listeners of a kind (0 without entry).
    static int ListenerCount(EventMsgType e);
    static bool HasEntry(EventMsgType e);
    // Counts the engine resets that dropped the bus: listeners added before one are gone.
    static std::uint64_t Generation();

private:
    struct Entry {
        std::type_index type = typeid(void);
        std::string typeName;
        std::shared_ptr<const void> listeners;  // std::vector<CallBack<...>>, or none
        int count = 0;
    };
    static std::map<EventMsgType, Entry>& Table();
    static Entry& OnListenerAdding(EventMsgType e, std::type_index type, const std::string& typeName);
    static Entry& OnListenerRemoving(EventMsgType e, std::type_index type, const std::string& typeName);
    static void OnListenerRemoved(EventMsgType e);
};

// The listeners an object adds, removed when it goes: a member that calls AddListener and
// remembers the removal, then removes them newest first at Clear() or its destruction. Listeners
// the engine reset has dropped with the bus are skipped; a removal the bus refuses (another
// signature, a kind emptied by hand) is logged as an error instead of thrown.
//
//   Framework::ListenerScope listeners_;                   // member of the view
//   listeners_.Add(EventMsgType::GoldChange, CallBack<>(this, &UIBaseBuilding::RefreshUpGradeBtnView));
class ListenerScope {
public:
    ListenerScope() = default;
    ListenerScope(const ListenerScope&) = delete;
    ListenerScope& operator=(const ListenerScope&) = delete;
    ~ListenerScope() { Clear(); }

    template <class... Args>
    void Add(EventMsgType e, CallBack<Args...> listener) {
        if (!added_.empty() && generation_ != EventCenter::Generation()) added_.clear();  // gone with the bus
        generation_ = EventCenter::Generation();
        EventCenter::AddListener(e, listener);
        auto held = std::make_shared<CallBack<Args...>>(std::move(listener));
        added_.push_back({e, typeid(CallBack<Args...>), held, [e, held] { EventCenter::RemoveListener(e, *held); }});
    }
    // Removes one listener added here before (the newest of that kind and identity) now.
    template <class... Args>
    void Remove(EventMsgType e, const CallBack<Args...>& listener) {
        for (auto i = added_.size(); i-- > 0;) {
            const Added& a = added_[i];
            if (a.kind == e && a.type == typeid(CallBack<Args...>) &&
                *std::static_pointer_cast<const CallBack<Args...>>(a.listener) == listener) {
                Added gone = std::move(added_[i]);
                added_.erase(added_.begin() + static_cast<std::ptrdiff_t>(i));
                RemoveNow(gone);
                return;
            }
        }
    }
    // Removes every listener added here, newest first.
    void Clear();
    bool Empty() const { return added_.empty(); }

private:
    struct Added {
        EventMsgType kind;
        std::type_index type;
        std::shared_ptr<const void> listener;
        std::function<void()> remove;
    };
    void RemoveNow(const Added& added) const;

    std::vector<Added> added_;
    std::uint64_t generation_ = 0;
};

}  // namespace Framework
