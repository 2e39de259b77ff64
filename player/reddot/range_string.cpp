/*
 * Compares, hashes and copies out one stretch of a longer text. The source is held as a view, so
 * its characters must outlive the object. An empty source is a state of its own: it equals another
 * empty one, hashes to 0 and views as nothing.
 */
#include "player/reddot/range_string.h"

#include "player/reddot/red_dot_controller.h"

namespace Game {

RangeString::RangeString(std::string_view source, int startIndex, int endIndex)
    : m_Source(source),
      m_StartIndex(startIndex),
      m_EndIndex(endIndex),
      m_Length(endIndex - startIndex + 1),
      m_IsSourceNullOrEmpty(source.empty()) {}

bool RangeString::operator==(const RangeString& other) const {
    if (m_IsSourceNullOrEmpty || other.m_IsSourceNullOrEmpty)
        return m_IsSourceNullOrEmpty == other.m_IsSourceNullOrEmpty;
    if (m_Length != other.m_Length) return false;
    for (int i = 0; i < m_Length; ++i)
        if (m_Source[m_StartIndex + i] != other.m_Source[other.m_StartIndex + i]) return false;
    return true;
}

int RangeString::GetHashCode() const {
    // 0 doubles as the mark for "not computed yet", so a segment whose hash really is 0 is summed
    // again on each call. For "ab" the loop gives 97 * 31 + 98 = 3105.
    if (m_HashCode != 0) return m_HashCode;
    if (m_IsSourceNullOrEmpty) return 0;
    std::uint32_t h = 0;  // unsigned arithmetic wraps exactly as the signed 32-bit form would
    for (int i = m_StartIndex; i <= m_EndIndex; ++i) h = h * 31u + static_cast<unsigned char>(m_Source[i]);
    m_HashCode = static_cast<int>(h);
    return m_HashCode;
}

std::string_view RangeString::View() const {
    if (m_IsSourceNullOrEmpty || m_Length <= 0) return {};
    return m_Source.substr(static_cast<std::size_t>(m_StartIndex), static_cast<std::size_t>(m_Length));
}

std::string RangeString::ToString() const {
    // One shared builder serves every conversion.
    std::string& sb = RedDotController::CachedSb();
    sb.clear();
    sb.append(View());
    return sb;
}

}  // namespace Game
