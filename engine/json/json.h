#pragma once
// Saved objects to and from JSON text, over nlohmann-json.
//
// A class declares the members it saves with one line in its body, and optionally a converter
// for a member whose text form is not the default one:
//
//     struct Profile {
//         int level = 1;
//         std::vector<int> ids;
//         std::chrono::local_seconds lastSeen{};
//         int cache = 0;                      // not listed: never written, never read
//
//         JSON_MEMBERS(Profile, level, ids, lastSeen)
//         JSON_CONVERT(lastSeen, MyDateText)  // MyDateText::ToJson / FromJson
//     };
//
// Members not listed are the ignored ones; listing is the opt-in. Members of a base class may be
// listed by name too.
//
// Writing: compact text; members in the listed order under their own names; enums as numbers;
// maps as objects keyed by the key's text; empty optionals and null pointers as null; date-times
// as "yyyy-MM-ddTHH:mm:ss" unless the member names a converter.
//
// Reading fills an existing object in place: members missing from the text keep their values,
// unknown names are skipped, list members get the saved entries appended, map members get the
// saved entries set (equal keys replaced, other keys kept), nested objects are filled in place.
// A null empties a text, a list or a map and resets a nested object, an optional or a pointer.
// A value of the wrong type stops the read with an Error that names the member's path.
#include <charconv>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/date_time.h"
#include "engine/json/json_members.h"

namespace engine::json {

class Error : public std::runtime_error {
public:
    explicit Error(std::string reason) : std::runtime_error(reason), reason_(std::move(reason)) {}
    // Called while the error travels outwards, so the path reads from the document's root.
    void Prepend(std::string_view step) {
        path_ = path_.empty() || path_.front() == '[' ? std::string(step) + path_ : std::string(step) + "." + path_;
        message_ = path_ + ": " + reason_;
    }
    const char* what() const noexcept override { return message_.empty() ? reason_.c_str() : message_.c_str(); }

private:
    std::string reason_, path_, message_;
};

namespace detail {

template <class P>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
    using type = V;
};

template <class T>
concept Described = requires {
    T::JsonFields();
};

template <class T, auto Member>
concept HasConverter = requires {
    T::JsonConverterFor(MemberTag<Member>{});
};

template <class T>
struct IsLocalTime : std::false_type {};
template <class D>
struct IsLocalTime<std::chrono::local_time<D>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsPointer : std::false_type {};
template <class U>
struct IsPointer<std::unique_ptr<U>> : std::true_type {};
template <class U>
struct IsPointer<std::shared_ptr<U>> : std::true_type {};

template <class T>
struct IsSequence : std::false_type {};
template <class U, class A>
struct IsSequence<std::vector<U, A>> : std::true_type {};
template <class U, class A>
struct IsSequence<std::deque<U, A>> : std::true_type {};
template <class U, class A>
struct IsSequence<std::list<U, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

const char* KindName(const Value& v);
[[noreturn]] void Mismatch(const char* expected, const Value& found);
// The float's shortest decimal form, so 0.1f is written as 0.1 and not 0.10000000149.
double FloatForJson(float value);
// Appends JSON text of a string (quoted, escaped) and of a number, as Dump would write them.
void AppendString(std::string_view text, std::string& out);
void AppendDouble(double value, std::string& out);
// A converter's value: texts take the quick path, the rest is dumped.
void AppendValue(const Value& value, std::string& out);
template <class I>
void AppendInteger(I value, std::string& out) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        static_assert(kAlwaysFalse<K>, "map keys must be text, integers or enums");
    }
}

template <class K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        using N = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
        N number{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec != std::errc{} || end != text.data() + text.size()) throw Error("key \"" + text + "\" is not a number");
        return static_cast<K>(number);
    }
}

template <class I>
I IntegerFrom(const Value& in) {
    if (in.is_number_unsigned()) {
        auto u = in.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return static_cast<I>(u);
    } else if (in.is_number_integer()) {
        auto s = in.get<std::int64_t>();
        if (std::in_range<I>(s)) return static_cast<I>(s);
    } else if (in.is_number_float()) {
        // 3.0 reads as 3; 3.5 does not read as an integer.
        double d = in.get<double>();
        if (d == static_cast<double>(static_cast<std::int64_t>(d)) && std::in_range<I>(static_cast<std::int64_t>(d)))
            return static_cast<I>(static_cast<std::int64_t>(d));
    } else {
        Mismatch("an integer", in);
    }
    throw Error("number " + in.dump() + " is out of range");
}

}  // namespace detail

template <class T>
void ToJson(const T& value, Value& out);
template <class T>
void FromJson(const Value& in, T& value);
namespace detail {

template <class T>
void AppendJson(const T& value, std::string& out);

// One described member through its declared converter, or else its own JSON form. They stand
// outside the member lambdas below because clang 14 instantiates both branches of the test there.
template <class T, auto M>
void MemberToJson(const T& value, Value& out) {
    if constexpr (HasConverter<T, M>)
        out = decltype(T::JsonConverterFor(MemberTag<M>{}))::ToJson(value.*M);
    else
        json::ToJson(value.*M, out);
}
template <class T, auto M>
void MemberFromJson(const Value& in, T& value) {
    if constexpr (HasConverter<T, M>)
        decltype(T::JsonConverterFor(MemberTag<M>{}))::FromJson(in, value.*M);
    else
        json::FromJson(in, value.*M);
}
template <class T, auto M>
void AppendMember(const T& value, std::string& out) {
    if constexpr (HasConverter<T, M>)
        AppendValue(decltype(T::JsonConverterFor(MemberTag<M>{}))::ToJson(value.*M), out);
    else
        AppendJson(value.*M, out);
}

}  // namespace detail

template <class T>
void ToJson(const T& value, Value& out) {
    using namespace detail;
    // One branch a type: branches that read alike assign different types.
    if constexpr (std::is_same_v<T, Value>) {  // NOLINT(bugprone-branch-clone)
        out = value;
    } else if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, float>) {
        out = FloatForJson(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<double>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out = std::string(std::string_view(value));
    } else if constexpr (IsLocalTime<T>::value) {
        out = FormatDateTime(value, DateTimeStyle::Iso);
    } else if constexpr (IsOptional<T>::value || IsPointer<T>::value) {
        if (value) {
            ToJson(*value, out);
        } else {
            out = nullptr;
        }
    } else if constexpr (IsSequence<T>::value) {
        out = Value::array();
        for (const auto& item : value) ToJson(item, out.emplace_back());
    } else if constexpr (IsMap<T>::value) {
        out = Value::object();
        for (const auto& [key, item] : value) ToJson(item, out[KeyText(key)]);
    } else if constexpr (Described<T>) {
        out = Value::object();
        std::apply(
            [&](const auto&... fields) {
                auto one = [&]<auto M>(const Field<M>& field) { detail::MemberToJson<T, M>(value, out[field.name]); };
                (one(fields), ...);
            },
            T::JsonFields());
    } else {
        static_assert(kAlwaysFalse<T>, "type has no JSON form: declare JSON_MEMBERS for it");
    }
}

template <class T>
void FromJson(const Value& in, T& value) {
    using namespace detail;
    if constexpr (std::is_same_v<T, Value>) {
        value = in;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) Mismatch("true or false", in);
        value = in.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(IntegerFrom<std::underlying_type_t<T>>(in));
    } else if constexpr (std::is_integral_v<T>) {
        value = IntegerFrom<T>(in);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) Mismatch("a number", in);
        value = static_cast<T>(in.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.is_null()) {
            value.clear();  // a text that was never set
            return;
        }
        if (!in.is_string()) Mismatch("a string", in);
        value = in.get_ref<const std::string&>();
    } else if constexpr (IsLocalTime<T>::value) {
        if (!in.is_string()) Mismatch("a date-time string", in);
        auto parsed = ParseDateTime(in.get_ref<const std::string&>(), DateTimeStyle::Iso);
        if (!parsed) throw Error("\"" + in.get<std::string>() + "\" is not a date-time");
        value = std::chrono::floor<typename T::duration>(*parsed);
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            if (!value) value.emplace();
            FromJson(in, *value);
        }
    } else if constexpr (IsPointer<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            if (!value) value.reset(new typename T::element_type());
            FromJson(in, *value);
        }
    } else if constexpr (IsSequence<T>::value) {
        if (in.is_null()) {
            value.clear();
            return;
        }
        if (!in.is_array()) Mismatch("a list", in);
        std::size_t index = 0;
        for (const auto& item : in) {
            typename T::value_type entry{};
            try {
                FromJson(item, entry);
            } catch (Error& e) {
                e.Prepend("[" + std::to_string(index) + "]");
                throw;
            }
            value.push_back(std::move(entry));
            ++index;
        }
    } else if constexpr (IsMap<T>::value) {
        if (in.is_null()) {
            value.clear();
            return;
        }
        if (!in.is_object()) Mismatch("an object", in);
        for (const auto& [keyText, item] : in.items()) {
            typename T::mapped_type entry{};
            try {
                auto key = KeyFromText<typename T::key_type>(keyText);
                FromJson(item, entry);
                value.insert_or_assign(std::move(key), std::move(entry));
            } catch (Error& e) {
                e.Prepend(keyText);
                throw;
            }
        }
    } else if constexpr (Described<T>) {
        if (in.is_null()) {
            value = T{};
            return;
        }
        if (!in.is_object()) Mismatch("an object", in);
        std::apply(
            [&](const auto&... fields) {
                auto one = [&]<auto M>(const Field<M>& field) {
                    auto it = in.find(field.name);
                    if (it == in.end()) return;
                    try {
                        detail::MemberFromJson<T, M>(*it, value);
                    } catch (Error& e) {
                        e.Prepend(field.name);
                        throw;
                    }
                };
                (one(fields), ...);
            },
            T::JsonFields());
    } else {
        static_assert(kAlwaysFalse<T>, "type has no JSON form: declare JSON_MEMBERS for it");
    }
}

std::string Dump(const Value& value);

namespace detail {

// Writes the text directly, without building a JSON tree first: a full save writes a few
// hundred kilobytes and must be quick.
template <class T>
void AppendJson(const T& value, std::string& out) {
    if constexpr (std::is_same_v<T, Value>) {
        out += Dump(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        AppendInteger(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (std::is_integral_v<T>) {
        AppendInteger(value, out);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendDouble(FloatForJson(value), out);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(static_cast<double>(value), out);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        AppendString(std::string_view(value), out);
    } else if constexpr (IsLocalTime<T>::value) {
        AppendString(FormatDateTime(value, DateTimeStyle::Iso), out);
    } else if constexpr (IsOptional<T>::value || IsPointer<T>::value) {
        if (value) {
            AppendJson(*value, out);
        } else {
            out += "null";
        }
    } else if constexpr (IsSequence<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            AppendJson(item, out);
        }
        out += ']';
    } else if constexpr (IsMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) out += ',';
            first = false;
            AppendString(KeyText(key), out);
            out += ':';
            AppendJson(item, out);
        }
        out += '}';
    } else if constexpr (Described<T>) {
        out += '{';
        bool first = true;
        std::apply(
            [&](const auto&... fields) {
                auto one = [&]<auto M>(const Field<M>& field) {
                    if (!first) out += ',';
                    first = false;
                    AppendString(field.name, out);
                    out += ':';
                    AppendMember<T, M>(value, out);
                };
                (one(fields), ...);
            },
            T::JsonFields());
        out += '}';
    } else {
        static_assert(kAlwaysFalse<T>, "type has no JSON form: declare JSON_MEMBERS for it");
    }
}

}  // namespace detail

// The object as a JSON value and as compact text.
template <class T>
Value ToValue(const T& value) {
    Value out;
    ToJson(value, out);
    return out;
}

// The deepest nesting of lists and objects a text may have. Reading, copying and freeing a tree
// recurse once per level, so a deeper text (a reply, a save or a content file gone wrong) is
// refused before it is parsed instead of running the stack out.
inline constexpr int kMaxDepth = 64;

// Every JSON text the game and its server read goes through one of these two. Nothing (and the
// reason in `error`) when the text is not JSON or nests deeper than kMaxDepth.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);
// The same into the library's plain (unordered) type; a discarded value (is_discarded()) when
// refused.
nlohmann::json ParsePlain(std::string_view text, std::string* error = nullptr);

// The integer a parsed number holds when it fits I. Unsigned numbers (the parser keeps those
// above INT64_MAX as unsigned) are checked as unsigned, so 2^64-1 never wraps to -1. Nothing for
// another kind of value, a fraction, or a number out of range.
template <class I, class J>
std::optional<I> IntegerIn(const J& in) {
    if (in.is_number_unsigned()) {
        auto u = in.template get<std::uint64_t>();
        if (std::in_range<I>(u)) return static_cast<I>(u);
    } else if (in.is_number_integer()) {
        auto s = in.template get<std::int64_t>();
        if (std::in_range<I>(s)) return static_cast<I>(s);
    }
    return std::nullopt;
}

template <class T>
std::string Write(const T& value) {
    std::string out;
    detail::AppendJson(value, out);
    return out;
}

// Fills `target` in place from the text. False, with the reason in `error`, when the text is not
// JSON or a member has the wrong type; `target` may then hold part of the document.
template <class T>
bool Populate(std::string_view text, T& target, std::string* error = nullptr) {
    auto parsed = Parse(text, error);
    if (!parsed) return false;
    try {
        FromJson(*parsed, target);
        return true;
    } catch (const Error& e) {
        if (error) *error = e.what();
        return false;
    }
}

// A freshly constructed T filled from the text, or nothing.
template <class T>
std::optional<T> Read(std::string_view text, std::string* error = nullptr) {
    T value{};
    if (!Populate(text, value, error)) return std::nullopt;
    return value;
}

}  // namespace engine::json
