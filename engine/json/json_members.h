#pragma once
// The declarations a saved class makes in its body, without the JSON library: a header that
// declares its members includes this, and only the files that read or write the text include
// engine/json/json.h (the library is a heavy include). See json.h for the rules of the format.
//
//     struct Profile {
//         int level = 1;
//         std::chrono::local_seconds lastSeen{};
//
//         JSON_MEMBERS(Profile, level, lastSeen)
//         JSON_CONVERT(lastSeen, MyDateText)  // MyDateText::ToJson / FromJson
//     };
#include <nlohmann/json_fwd.hpp>
#include <tuple>

namespace engine::json {

// A saved document's tree; keeps members in the order they were written.
using Value = nlohmann::ordered_json;

template <auto Member>
struct MemberTag {};

template <auto Member>
struct Field {
    const char* name;
};

}  // namespace engine::json

#define JSON_DETAIL_EXPAND(...) \
    JSON_DETAIL_EXPAND4(JSON_DETAIL_EXPAND4(JSON_DETAIL_EXPAND4(JSON_DETAIL_EXPAND4(__VA_ARGS__))))
#define JSON_DETAIL_EXPAND4(...) \
    JSON_DETAIL_EXPAND3(JSON_DETAIL_EXPAND3(JSON_DETAIL_EXPAND3(JSON_DETAIL_EXPAND3(__VA_ARGS__))))
#define JSON_DETAIL_EXPAND3(...) \
    JSON_DETAIL_EXPAND2(JSON_DETAIL_EXPAND2(JSON_DETAIL_EXPAND2(JSON_DETAIL_EXPAND2(__VA_ARGS__))))
#define JSON_DETAIL_EXPAND2(...) \
    JSON_DETAIL_EXPAND1(JSON_DETAIL_EXPAND1(JSON_DETAIL_EXPAND1(JSON_DETAIL_EXPAND1(__VA_ARGS__))))
#define JSON_DETAIL_EXPAND1(...) __VA_ARGS__
#define JSON_DETAIL_PARENS ()
#define JSON_DETAIL_FOR_EACH(macro, ...) __VA_OPT__(JSON_DETAIL_EXPAND(JSON_DETAIL_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define JSON_DETAIL_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(JSON_DETAIL_FOR_EACH_AGAIN JSON_DETAIL_PARENS(macro, __VA_ARGS__))
#define JSON_DETAIL_FOR_EACH_AGAIN() JSON_DETAIL_FOR_EACH_HELPER
#define JSON_DETAIL_FIELD(member) ::engine::json::Field<&JsonSelf::member>{#member},

// Lists the saved members of `Type`, in the order they are written.
#define JSON_MEMBERS(Type, ...) \
    using JsonSelf = Type;      \
    static constexpr auto JsonFields() { return std::tuple{JSON_DETAIL_FOR_EACH(JSON_DETAIL_FIELD, __VA_ARGS__)}; }

// Gives one listed member a converter: a type with static ToJson(const V&) -> Value and
// FromJson(const Value&, V&) that throws engine::json::Error on a bad value.
#define JSON_CONVERT(member, Converter) static Converter JsonConverterFor(::engine::json::MemberTag<&JsonSelf::member>);
