#pragma once
// How a configuration record is declared. One list per record names its fields in file order
// (the position in the list is the field index of the table-data file):
//
//   #define TOLVANE_RewardItem(F)  F(int, ItemID)  F(int, ItemNumber)
//   TOLVANE_RECORD(RewardItem)
//
// From that one list come the struct with its defaults, `operator==`, and `VisitFields`, which
// hands every field to a visitor as a compile-time member pointer plus its name. The reader, the
// key indexes and the table compiler all walk `VisitFields`, so they cannot disagree.
//
// Enumerations are declared the same way, with their numeric values:
//
//   #define TOLVANE_AudioType(V) V(MainMusic, 0) V(ShortSound, 1) V(LongMusic, 2)
//   TOLVANE_ENUM(AudioType)
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace TolvaneConfig {

template <class T>
using List = std::vector<T>;

// A big-number amount as the tables write it ("10Z", "1.5W"); a plain string for every reader,
// marked so the compiler can refuse a malformed amount before it reaches the game.
struct AmountText : std::string {
    using std::string::basic_string;
    AmountText() = default;
    AmountText(std::string text) : std::string(std::move(text)) {}
    using std::string::operator=;
};

struct EnumEntry {
    std::string_view name;
    std::int32_t value;
};

// Specialised by TOLVANE_ENUM: the enumerators of E in declaration order.
template <class E>
struct EnumInfo;

template <class E>
constexpr std::span<const EnumEntry> EnumEntries() {
    return EnumInfo<E>::entries;
}

// The enumerator's name, or its number when no enumerator has that value.
template <class E>
std::string EnumText(E value) {
    const auto v = static_cast<std::int32_t>(value);
    for (const auto& e : EnumEntries<E>())
        if (e.value == v) return std::string(e.name);
    return std::to_string(v);
}

template <class T>
concept Record = requires {
    T::RecordName;
};

}  // namespace TolvaneConfig

// An enumerator's name cannot stand in parentheses.
#define TOLVANE_ENUM_VALUE_(name, value) name = value,  // NOLINT(bugprone-macro-parentheses)
#define TOLVANE_ENUM_ENTRY_(name, value) ::TolvaneConfig::EnumEntry{#name, value},
#define TOLVANE_ENUM(Name)                                                                             \
    enum class Name : std::int32_t { TOLVANE_##Name(TOLVANE_ENUM_VALUE_) };                            \
    template <>                                                                                        \
    struct EnumInfo<Name> {                                                                            \
        static constexpr ::TolvaneConfig::EnumEntry entries[] = {TOLVANE_##Name(TOLVANE_ENUM_ENTRY_)}; \
    };

#define TOLVANE_MEMBER_(type, name) type name{};
#define TOLVANE_VISIT_(type, name) v.template Field<&Self::name>(#name);
#define TOLVANE_RECORD(Name)                                                          \
    struct Name {                                                                     \
        static constexpr std::string_view RecordName = #Name;                         \
        TOLVANE_##Name(TOLVANE_MEMBER_) bool operator==(const Name&) const = default; \
        template <class V>                                                            \
        static constexpr void VisitFields(V& v) {                                     \
            using Self = Name;                                                        \
            TOLVANE_##Name(TOLVANE_VISIT_)                                            \
        }                                                                             \
    };
