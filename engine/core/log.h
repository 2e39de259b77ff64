#pragma once
// The engine log stream: every part of the program writes here, and listeners (the log file,
// the crash reporter, tests) subscribe. Two kinds of subscription:
//  - main-thread listeners see every line on the main thread: lines from other threads are
//    queued and delivered by PumpMainThread(), which the frame loop calls once a frame;
//  - threaded listeners see every line at once, on the thread that wrote it.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

struct LogEntry {
    LogType type = LogType::Info;
    std::string message;
    std::string stackTrace;  // filled for warnings, errors and exceptions
};

class Log {
public:
    using Handler = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogType type, std::string_view message);

    static int Subscribe(Handler handler);          // main thread delivery
    static int SubscribeThreaded(Handler handler);  // delivery on the writing thread
    static void Unsubscribe(int id);

    // Marks the calling thread as the main thread (the first thread that logs is assumed otherwise).
    static void SetMainThread();
    static bool IsMainThread();
    // Delivers queued lines of other threads to main-thread listeners.
    static void PumpMainThread();

    // Also echo lines to stderr (on by default for warnings and above; tests may silence it).
    static void SetEcho(bool infoToo, bool enabled = true);
};

// A readable stack trace of the calling thread, one frame per line, skipping `skip` frames.
std::string CaptureStackTrace(int skip = 1);

}  // namespace engine
