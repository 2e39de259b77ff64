/*
 * Turns a pattern and its arguments into one line of text and hands that line to each attached
 * target in the order they were added.
 */
#include "config/table_logger.h"

namespace TableData {

std::string_view LogTarget::LevelToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[Debug]";
        case LogLevel::Info:
            return "[Info]";
        case LogLevel::Warnning:
            return "[Warn]";
        case LogLevel::Error:
            return "[Error]";
    }
    return "[Unknown]";
}

void Logger::WriteLine(LogLevel level, const std::string& msg) {
    for (LogTarget* target : _targets) target->WriteLog(level, msg);
}

std::string Logger::Format(std::string_view fmt, Args args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        // Doubled braces are taken first, so "{{0}}" comes out as "{0}" and is never read as a
        // placeholder.
        if ((c == '{' || c == '}') && i + 1 < fmt.size() && fmt[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = fmt.find('}', i);
            if (close != std::string_view::npos) {
                std::size_t index = 0;
                // An empty "{}" has no digits and so is not a placeholder.
                bool digits = close > i + 1;
                for (std::size_t k = i + 1; k < close && digits; ++k) {
                    if (fmt[k] < '0' || fmt[k] > '9')
                        digits = false;
                    else
                        index = index * 10 + std::size_t(fmt[k] - '0');
                }
                // An index past the arguments is no error: with two arguments "{5}" falls through
                // and is copied as it stands, one character at a time.
                if (digits && index < args.size()) {
                    out.append(args.begin()[index]);
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace TableData
