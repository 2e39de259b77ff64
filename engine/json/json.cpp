#include "engine/json/json.h"

namespace engine::json {
namespace detail {

const char* KindName(const Value& v) {
    switch (v.type()) {
        case Value::value_t::null: return "null";
        case Value::value_t::object: return "an object";
        case Value::value_t::array: return "a list";
        case Value::value_t::string: return "a string";
        case Value::value_t::boolean: return "true or false";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float: return "a number";
        default: return "an unknown value";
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

}  // namespace detail

std::string Dump(const Value& value) {
    // Invalid UTF-8 inside a text is replaced rather than failing the whole save.
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

std::optional<Value> Parse(std::string_view text, std::string* error) {
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const Value::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine::json
