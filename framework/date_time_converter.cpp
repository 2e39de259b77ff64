/*
 * Both writers hand their value to one spaced-style formatter, and both readers go through one
 * template that parses the same style, so the two precisions share a single text form.
 */
#include "framework/date_time_converter.h"

#include <string>

#include "engine/json/json.h"

namespace Framework {
namespace {

template <class Duration>
void Read(const engine::json::Value& in, std::chrono::local_time<Duration>& value) {
    // A value that is not a string is never read as text, so a number or null fails with the same
    // error as badly formed text.
    auto parsed = in.is_string() ? engine::json::ParseDateTime(in.get_ref<const std::string&>(),
                                                               engine::json::DateTimeStyle::Spaced)
                                 : std::nullopt;
    if (!parsed) throw engine::json::Error(in.dump() + " is not a date-time of the form " + DateTimeConverter::Format);
    // Reached only after a successful parse, so a failure leaves value as it was. Flooring rounds
    // towards the past.
    value = std::chrono::floor<Duration>(*parsed);
}

}  // namespace

engine::json::Value DateTimeConverter::ToJson(const std::chrono::local_time<std::chrono::milliseconds>& value) {
    return engine::json::FormatDateTime(value, engine::json::DateTimeStyle::Spaced);
}
engine::json::Value DateTimeConverter::ToJson(const std::chrono::local_seconds& value) {
    return engine::json::FormatDateTime(value, engine::json::DateTimeStyle::Spaced);
}
void DateTimeConverter::FromJson(const engine::json::Value& in,
                                 std::chrono::local_time<std::chrono::milliseconds>& value) {
    Read(in, value);
}
void DateTimeConverter::FromJson(const engine::json::Value& in, std::chrono::local_seconds& value) { Read(in, value); }

}  // namespace Framework
