#pragma once
// What the declaration of a record says about its fields, in the form the reader, the lookups
// and the compiler use: the kind of each field's value, whether it is a list, and a reading
// routine per field, collected into one constant table per record.
#include <array>
#include <cstddef>

#include "config/data_reader.h"
#include "config/record_schema.h"

namespace TolvaneConfig {

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class T>
struct ElementOf {
    using type = T;
};
template <class T>
struct ElementOf<std::vector<T>> {
    using type = T;
};

template <class M>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
    using Class = C;
    using Type = F;
};

// The tag kind of a value of type T (a list uses its element's kind).
template <class T>
constexpr TableData::FieldType KindOf() {
    using TableData::FieldType;
    using E = typename ElementOf<T>::type;
    if constexpr (std::is_same_v<E, bool>)
        return FieldType::Bool;
    else if constexpr (std::is_same_v<E, std::int32_t>)
        return FieldType::Int32;
    else if constexpr (std::is_same_v<E, std::int64_t>)
        return FieldType::Int64;
    else if constexpr (std::is_same_v<E, std::uint32_t>)
        return FieldType::UInt32;
    else if constexpr (std::is_same_v<E, std::uint64_t>)
        return FieldType::UInt64;
    else if constexpr (std::is_same_v<E, float>)
        return FieldType::Float;
    else if constexpr (std::is_base_of_v<std::string, E>)
        return FieldType::String;
    else if constexpr (std::is_enum_v<E>)
        return FieldType::Enum;
    else if constexpr (Record<E>)
        return FieldType::Struct;
    else
        static_assert(sizeof(E) == 0, "no table-data kind for this field type");
}

template <class T>
void ReadRecord(T& ins, TableData::DataReader& reader);

template <class V>
V ReadValue(TableData::DataReader& r) {
    if constexpr (std::is_same_v<V, bool>)
        return r.ReadBool();
    else if constexpr (std::is_same_v<V, std::int32_t>)
        return r.ReadInt32();
    else if constexpr (std::is_same_v<V, std::int64_t>)
        return r.ReadInt64();
    else if constexpr (std::is_same_v<V, std::uint32_t>)
        return r.ReadUInt32();
    else if constexpr (std::is_same_v<V, std::uint64_t>)
        return r.ReadUInt64();
    else if constexpr (std::is_same_v<V, float>)
        return r.ReadFloat();
    else if constexpr (std::is_base_of_v<std::string, V>)
        return V(r.ReadString());
    else if constexpr (std::is_enum_v<V>)
        return r.ReadEnum<V>();
}

// Reads one value of the field M into its record: assigns a single value, appends to a list, and
// replaces a nested record with a fresh one read from its struct.
template <auto M>
void ReadField(void* ins, TableData::DataReader& r) {
    auto& field = static_cast<typename MemberOf<decltype(M)>::Class*>(ins)->*M;
    using V = std::remove_cvref_t<decltype(field)>;
    using E = typename ElementOf<V>::type;
    if constexpr (Record<E>) {
        E* target;
        if constexpr (IsList<V>::value)
            target = &field.emplace_back();
        else
            target = &(field = E{});
        r.ReadStructWith([&](TableData::DataReader& child) { ReadRecord(*target, child); });
    } else if constexpr (IsList<V>::value) {
        field.push_back(ReadValue<E>(r));
    } else {
        field = ReadValue<V>(r);
    }
}

// What the declaration says about one field.
struct FieldInfo {
    std::string_view name;
    TableData::FieldType kind = TableData::FieldType::None;
    bool list = false;
    bool amount = false;
};
using FieldReader = void (*)(void*, TableData::DataReader&);

namespace detail {
struct CountFields {
    std::size_t n = 0;
    template <auto M>
    constexpr void Field(std::string_view) {
        ++n;
    }
};
template <std::size_t N>
struct CollectInfo {
    std::array<FieldInfo, N> fields{};
    std::size_t n = 0;
    template <auto M>
    constexpr void Field(std::string_view name) {
        using V = typename MemberOf<decltype(M)>::Type;
        using E = typename ElementOf<V>::type;
        fields[n++] = FieldInfo{name, KindOf<V>(), IsList<V>::value, std::is_same_v<E, AmountText>};
    }
};
template <std::size_t N>
struct CollectReaders {
    std::array<FieldReader, N> readers{};
    std::size_t n = 0;
    template <auto M>
    constexpr void Field(std::string_view) {
        readers[n++] = &ReadField<M>;
    }
};
template <class T>
constexpr std::size_t FieldCount() {
    CountFields c;
    T::VisitFields(c);
    return c.n;
}
template <class T>
constexpr auto CollectAllInfo() {
    CollectInfo<FieldCount<T>()> c;
    T::VisitFields(c);
    return c.fields;
}
template <class T>
constexpr auto CollectAllReaders() {
    CollectReaders<FieldCount<T>()> c;
    T::VisitFields(c);
    return c.readers;
}
}  // namespace detail

// The fields of record T in field-index order (names and kinds only: no reading code is made
// where only these are used).
template <Record T>
inline constexpr auto kFields = detail::CollectAllInfo<T>();
// The reading routine of each field, in the same order.
template <Record T>
inline constexpr auto kFieldReaders = detail::CollectAllReaders<T>();

// The reading routine of a record: tags until -1; a tag of one of its fields reads that field,
// any other tag is passed over (its value is not skipped).
template <class T>
void ReadRecord(T& ins, TableData::DataReader& reader) {
    constexpr auto& fields = kFields<T>;
    constexpr auto& readers = kFieldReaders<T>;
    for (;;) {
        const std::int32_t tag = reader.ReadTag();
        if (tag == -1) return;
        const auto index = static_cast<std::uint32_t>(tag) & 0xFFFFu;
        const auto kind = static_cast<TableData::FieldType>(static_cast<std::uint32_t>(tag) >> 16);
        if (index < fields.size() && fields[index].kind == kind) readers[index](&ins, reader);
    }
}

}  // namespace TolvaneConfig
