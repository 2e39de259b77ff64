#pragma once
// One segment of a red-dot path, viewed in place: compared and hashed by its characters without
// making a substring. The hash is the usual h * 31 + c over the segment (32-bit, wrapping),
// computed once and cached.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

class RangeString {
public:
    RangeString() = default;
    // The characters source[startIndex..endIndex] (end inclusive).
    RangeString(std::string_view source, int startIndex, int endIndex);
    // The whole of `source`.
    explicit RangeString(std::string_view source) : RangeString(source, 0, static_cast<int>(source.size()) - 1) {}

    bool operator==(const RangeString& other) const;
    int GetHashCode() const;
    std::string_view View() const;
    std::string ToString() const;

private:
    std::string_view m_Source;
    int m_StartIndex = 0;
    int m_EndIndex = -1;
    int m_Length = 0;
    bool m_IsSourceNullOrEmpty = true;
    mutable int m_HashCode = 0;
};

struct RangeStringHash {
    std::size_t operator()(const RangeString& r) const { return static_cast<std::uint32_t>(r.GetHashCode()); }
};

}  // namespace Game
