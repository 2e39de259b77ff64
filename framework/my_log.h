#pragma once
// The game's log facade. Only errors leave a trace: they go to the engine log stream prefixed
// with the time of day "HH:mm:ss.fff ". Every other call compiles to nothing beyond evaluating
// its arguments, so plain and warning logs can stay in the game code at no cost.
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Framework {

enum class DebugColorType { Red = 0, Blue = 1, Green = 2, Yellow = 3, Purple = 4, Pink = 5, Cyan = 6 };

class MyLog {
public:
    static void LogError(std::string_view message);
    template <class T>
    static void LogError(const T& message) {
        LogError(std::string_view(Text(message)));
    }
    // The engine's log entries carry no object, so `context` is accepted and not attached.
    template <class T, class Context>
    static void LogError(const T& message, const Context&) {
        LogError(message);
    }

    // The local time of day as "HH:mm:ss.fff" and one space.
    static std::string GetLogTime();

    template <class... A>
    static void Log(const A&...) {}
    template <class... A>
    static void LogWarning(const A&...) {}
    template <class T>
    static void LogColor(const T&, DebugColorType) {}
    template <class T>
    static void LogStackInfo(const T&) {}
    template <class T>
    static void LogToSever(const T&) {}
    static void LogToSeverPost(std::string_view) {}

private:
    template <class T>
    static std::string Text(const T& message) {
        if constexpr (std::is_pointer_v<T>) {
            if (message == nullptr) return {};  // a missing message contributes nothing
            if constexpr (std::is_convertible_v<T, std::string_view>) {
                return std::string(message);
            } else {
                return Text(*message);
            }
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(message));
        } else {
            std::ostringstream out;
            out << message;
            return out.str();
        }
    }
};

}  // namespace Framework
