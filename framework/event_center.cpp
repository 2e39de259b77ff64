/*
 * Holds the untemplated half of the event bus: the table of kinds, the signature checks and the
 * scope clean-up. An add passes OnListenerAdding before the template stores the listener; a
 * removal passes OnListenerRemoving, then OnListenerRemoved, which erases a kind left with no
 * listeners. A generation counter links the bus to each ListenerScope, showing whether a reset has
 * already dropped its listeners.
 */
#include "framework/event_center.h"

#include "engine/core/log.h"
#include "engine/core/reset.h"

namespace Framework {

std::string detail::ArgName(const std::type_info& type) {
    if (type == typeid(bool)) return "bool";
    if (type == typeid(int)) return "int";
    if (type == typeid(float)) return "float";
    if (type == typeid(double)) return "double";
    if (type == typeid(long long)) return "long long";
    return engine::ShortTypeName(type);
}

std::uint64_t detail::NextCallBackId() {
    // Starts at 1 because an empty CallBack has all-zero operation bytes and, like a lambda's, a
    // null target; an id of 0 would make the two equal.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::map<EventMsgType, EventCenter::Entry>& EventCenter::Table() {
    static std::map<EventMsgType, Entry> m_EventTable;
    return m_EventTable;
}

namespace {
std::uint64_t& BusGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}
}  // namespace

std::uint64_t EventCenter::Generation() { return BusGeneration(); }

EventCenter::Entry& EventCenter::OnListenerAdding(EventMsgType e, std::type_index type, const std::string& typeName) {
    auto& table = Table();
    // The table is cleared and the generation raised together, so scopes filled before the reset
    // stop trying to remove listeners that are gone.
    engine::Resets::Register(&table, [] {
        Table().clear();
        ++BusGeneration();
    });
    auto it = table.find(e);
    if (it == table.end()) it = table.emplace(e, Entry{}).first;
    Entry& entry = it->second;
    // Only an entry with listeners is bound to a signature; a new one accepts any.
    if (entry.listeners && entry.type != type)
        throw EventException("尝试为事件" + ToString(e) + "添加不同类型的委托，当前事件所对应的委托是" +
                             entry.typeName + "，要添加的委托类型为" + typeName);
    return entry;
}

EventCenter::Entry& EventCenter::OnListenerRemoving(EventMsgType e, std::type_index type, const std::string& typeName) {
    auto it = Table().find(e);
    if (it == Table().end()) throw EventException("移除监听错误：没有事件码" + ToString(e));
    Entry& entry = it->second;
    if (!entry.listeners) throw EventException("移除监听错误：事件" + ToString(e) + "没有对应的委托");
    if (entry.type != type)
        throw EventException("移除监听错误：尝试为事件" + ToString(e) + "移除不同类型的委托，当前委托类型为" +
                             entry.typeName + "，要移除的委托类型为" + typeName);
    return entry;
}

void EventCenter::OnListenerRemoved(EventMsgType e) {
    auto it = Table().find(e);
    if (it != Table().end() && !it->second.listeners) Table().erase(it);
}

int EventCenter::ListenerCount(EventMsgType e) {
    auto it = Table().find(e);
    return it == Table().end() ? 0 : it->second.count;
}

bool EventCenter::HasEntry(EventMsgType e) { return Table().count(e) > 0; }

void ListenerScope::Clear() {
    // The list is emptied before any removal runs, so a nested Clear finds nothing to remove
    // twice.
    std::vector<Added> added = std::move(added_);
    added_.clear();
    if (generation_ != EventCenter::Generation()) return;  // the engine reset dropped them with the bus
    for (auto i = added.size(); i-- > 0;) RemoveNow(added[i]);
}

void ListenerScope::RemoveNow(const Added& added) const {
    if (generation_ != EventCenter::Generation()) return;
    // Clear also runs from the destructor, where an escaping exception would end the program.
    try {
        added.remove();
    } catch (const EventException& e) {
        engine::Log::Error(std::string("ListenerScope: ") + e.what());
    }
}

}  // namespace Framework
