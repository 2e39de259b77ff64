#pragma once
// The saved date-time form "yyyy-MM-dd HH:mm:ss" (no fraction, no zone), for the members that
// name it:   JSON_CONVERT(TimeOnline, Framework::DateTimeConverter)
#include <chrono>
#include <string>

#include "engine/json/json.h"

namespace Framework {

struct DateTimeConverter {
    static constexpr const char* Format = "yyyy-MM-dd HH:mm:ss";

    template <class Duration>
    static engine::json::Value ToJson(const std::chrono::local_time<Duration>& value) {
        return engine::json::FormatDateTime(value, engine::json::DateTimeStyle::Spaced);
    }

    template <class Duration>
    static void FromJson(const engine::json::Value& in, std::chrono::local_time<Duration>& value) {
        auto parsed = in.is_string() ? engine::json::ParseDateTime(in.get_ref<const std::string&>(),
                                                                   engine::json::DateTimeStyle::Spaced)
                                     : std::nullopt;
        if (!parsed) throw engine::json::Error(in.dump() + " is not a date-time of the form " + Format);
        value = std::chrono::floor<Duration>(*parsed);
    }
};

}  // namespace Framework
