#pragma once
// The small logger of the table holder: failed lookups write their line here. It has no output
// of its own; a target can be attached (tests do, to see the lines).
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace TableData {

enum class LogLevel { Debug = 0, Info = 1, Warnning = 2, Error = 3 };

class LogTarget {
public:
    virtual ~LogTarget() = default;
    virtual void WriteLog(LogLevel level, const std::string& msg) {}
    static std::string_view LevelToString(LogLevel level);
};

class DebuggerTarget : public LogTarget {
public:
    void WriteLog(LogLevel level, const std::string& msg) override {}
};

class Logger {
public:
    using Args = std::initializer_list<std::string_view>;

    // Targets are not owned; they must outlive the logger or be cleared first.
    void AddTarget(LogTarget* tgt) { _targets.push_back(tgt); }
    void ClearTargets() { _targets.clear(); }

    void WriteLine(LogLevel level, const std::string& msg);
    void DebugLine(std::string_view fmt, Args args = {}) { Write(LogLevel::Debug, fmt, args); }
    void InfoLine(std::string_view fmt, Args args = {}) { Write(LogLevel::Info, fmt, args); }
    void WarningLine(std::string_view fmt, Args args = {}) { Write(LogLevel::Warnning, fmt, args); }
    void ErrorLine(std::string_view fmt, Args args = {}) { Write(LogLevel::Error, fmt, args); }

    // "{0}", "{1}", ... replaced by the arguments; "{{" and "}}" are literal braces.
    static std::string Format(std::string_view fmt, Args args);

private:
    void Write(LogLevel level, std::string_view fmt, Args args) {
        if (!_targets.empty()) WriteLine(level, Format(fmt, args));
    }
    std::vector<LogTarget*> _targets;
};

}  // namespace TableData
