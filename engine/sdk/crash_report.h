#pragma once
// The crash-report SDK stand-in. Started with an app id; its unhandled-exception handler is a
// terminate handler and handlers of the fatal signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS)
// that write an error frame with the stack to the log file and to stderr, then let the process die
// as it would have. The signal path uses only async-signal-safe calls (write, backtrace_symbols_fd
// on a buffer captured at install time), so it works with a corrupted heap.
#include <string>

namespace engine::sdk {

class CrashReport {
public:
    static void Init(const std::string& appId);
    // Where the error frame goes besides stderr (opened now for appending; the run's log file).
    static void SetLogFile(const std::string& path);
    static void EnableUnhandledExceptionHandler();

    static bool Initialised();
    static bool HandlersInstalled();
    // Writes the error frame for `reason` as the handlers do (tests, and the terminate handler).
    static void WriteErrorFrame(const char* reason);
    // Removes the handlers and closes the log file (tests).
    static void Reset();
};

}  // namespace engine::sdk
