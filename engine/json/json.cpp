#include "engine/json/json.h"

#include <cstdio>

namespace engine::json {
namespace detail {

const char* KindName(const Value& v) {
    switch (v.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::object:
            return "an object";
        case Value::value_t::array:
            return "a list";
        case Value::value_t::string:
            return "a string";
        case Value::value_t::boolean:
            return "true or false";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float:
            return "a number";
        default:
            return "an unknown value";
    }
}

void Mismatch(const char* expected, const Value& found) {
    throw Error(std::string("expected ") + expected + ", found " + KindName(found));
}

double FloatForJson(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc{}) return value;
    double out = value;
    std::from_chars(buf, end, out);
    return out;
}

namespace {

// Length of the valid UTF-8 sequence at `i` (no overlong forms, no surrogates), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    auto cont = [&](std::size_t k) { return k < text.size() && (at(k) & 0xC0) == 0x80; };
    unsigned char c = at(i);
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        if (c == 0xE0 && at(i + 1) < 0xA0) return 0;  // overlong
        if (c == 0xED && at(i + 1) > 0x9F) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        if (c == 0xF0 && at(i + 1) < 0x90) return 0;
        if (c == 0xF4 && at(i + 1) > 0x8F) return 0;
        return 4;
    }
    return 0;
}

}  // namespace

void AppendString(std::string_view text, std::string& out) {
    // Valid UTF-8 is copied as it is, with the escapes JSON needs; anything else goes through
    // the library so that invalid bytes are replaced exactly as Dump does.
    std::size_t mark = out.size();
    out += '"';
    std::size_t run = 0;  // start of the pending stretch that needs no escape
    auto flush = [&](std::size_t upTo) { out.append(text.data() + run, upTo - run); };
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t n = Utf8Length(text, i);
            if (n == 0) {
                out.resize(mark);
                out += Dump(Value(std::string(text)));
                return;
            }
            i += n;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        flush(i);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            }
        }
        run = ++i;
    }
    flush(text.size());
    out += '"';
}

void AppendValue(const Value& value, std::string& out) {
    if (value.is_string()) {
        AppendString(value.get_ref<const std::string&>(), out);
    } else {
        out += Dump(value);
    }
}

void AppendDouble(double value, std::string& out) {
    double magnitude = value < 0 ? -value : value;
    if (magnitude >= 1e-3 && magnitude < 1e15) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        std::string_view digits(buf, static_cast<std::size_t>(end - buf));
        out += digits;
        if (digits.find('.') == std::string_view::npos) out += ".0";
        return;
    }
    out += Dump(Value(value));  // zero, tiny, huge, not a number
}

}  // namespace detail

std::string Dump(const Value& value) {
    // Invalid UTF-8 inside a text is replaced rather than failing the whole save.
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

namespace {

// True when the lists and objects of the text nest at most kMaxDepth deep. Brackets inside texts
// do not count; for text that is not JSON the answer does not matter, the parser refuses it.
bool NestsWithinLimit(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

template <class J>
std::optional<J> ParseAs(std::string_view text, std::string* error) {
    if (!NestsWithinLimit(text)) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return J::parse(text.begin(), text.end());
    } catch (const typename J::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace

std::optional<Value> Parse(std::string_view text, std::string* error) { return ParseAs<Value>(text, error); }

nlohmann::json ParsePlain(std::string_view text, std::string* error) {
    auto parsed = ParseAs<nlohmann::json>(text, error);
    return parsed ? std::move(*parsed) : nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace engine::json
