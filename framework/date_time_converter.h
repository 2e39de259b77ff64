#pragma once
// The saved date-time form "yyyy-MM-dd HH:mm:ss" (no fraction, no zone), for the members that
// name it:   JSON_CONVERT(TimeOnline, Framework::DateTimeConverter)
#include <chrono>

#include "engine/json/json_members.h"

namespace Framework {

struct DateTimeConverter {
    static constexpr const char* Format = "yyyy-MM-dd HH:mm:ss";

    static engine::json::Value ToJson(const std::chrono::local_time<std::chrono::milliseconds>& value);
    static engine::json::Value ToJson(const std::chrono::local_seconds& value);
    static void FromJson(const engine::json::Value& in, std::chrono::local_time<std::chrono::milliseconds>& value);
    static void FromJson(const engine::json::Value& in, std::chrono::local_seconds& value);
};

}  // namespace Framework
