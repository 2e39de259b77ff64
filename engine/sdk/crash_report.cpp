/*
 * Writes an error frame with a stack trace when the process dies of a fatal signal or an unhandled
 * exception. OnSignal and OnTerminate both go through WriteErrorFrame, which writes to stderr and
 * to the log file if one is open, and then pass the crash on so that the process still ends. The
 * handlers only use a descriptor that is already open, so SetLogFile has to come before the crash.
 */
#include "engine/sdk/crash_report.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <exception>

#include "engine/core/log.h"

namespace engine::sdk {
namespace {

// Everything the handlers touch is plain static data set up before they are installed.
int g_logFd = -1;
bool g_initialised = false;
bool g_installed = false;
std::terminate_handler g_previousTerminate = nullptr;
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
struct sigaction g_previous[sizeof(kSignals) / sizeof(kSignals[0])];
volatile sig_atomic_t g_inHandler = 0;

constexpr char kErrorLine[] =
    "--------------------------------------Error--------------------------------------------------------\n";
constexpr char kErrorEndLine[] =
    "-------------------------------------Error End-----------------------------------------------------\n";

// A negative fd writes nothing, which covers having no log file. A short write goes on from where
// it stopped; a failed one ends the output so the loop cannot spin.
void WriteAll(int fd, const char* text, std::size_t n) {
    while (fd >= 0 && n > 0) {
        ssize_t w = ::write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<std::size_t>(w);
    }
}
void WriteBoth(const char* text) {
    const std::size_t n = std::strlen(text);
    WriteAll(STDERR_FILENO, text, n);
    WriteAll(g_logFd, text, n);
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGBUS:
            return "SIGBUS";
        default:
            return "signal";
    }
}

void OnSignal(int sig) {
    // A second fault while the frame is being written goes straight to the default action.
    if (!g_inHandler) {
        g_inHandler = 1;
        char reason[64] = "crash: ";
        std::strncat(reason, SignalName(sig), sizeof(reason) - std::strlen(reason) - 1);
        CrashReport::WriteErrorFrame(reason);
    }
    // Die as the signal would have: the default action, raised again.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void OnTerminate() {
    const char* what = "crash: unhandled exception";
    // Static and zeroed, so the last byte stays 0: strncpy writes at most 255 bytes and strncat
    // cuts a long message to fit.
    static char text[256];
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            std::strncpy(text, "crash: unhandled exception: ", sizeof(text) - 1);
            std::strncat(text, ex.what(), sizeof(text) - std::strlen(text) - 1);
            what = text;
        } catch (...) {
        }
    }
    g_inHandler = 1;  // the abort that follows writes no second frame
    CrashReport::WriteErrorFrame(what);
    // The default handler aborts, which reaches OnSignal through SIGABRT. The abort below covers a
    // previous handler that returns.
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

}  // namespace

void CrashReport::Init(const std::string& appId) {
    g_initialised = !appId.empty();
    if (!g_initialised) Log::Error("crash report: init without an app id");
}

void CrashReport::SetLogFile(const std::string& path) {
    if (g_logFd >= 0) ::close(g_logFd);
    // If the open fails, the descriptor is -1 and frames go to stderr alone.
    g_logFd = path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

void CrashReport::EnableUnhandledExceptionHandler() {
    // Installing twice would save OnTerminate as its own predecessor, and it would then call
    // itself without end.
    if (g_installed) return;
    // backtrace() loads its unwinder on first use, which may allocate: do it now, not in a crash.
    void* warm[4];
    ::backtrace(warm, 4);
    g_previousTerminate = std::set_terminate(OnTerminate);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction sa {};
        sa.sa_handler = OnSignal;
        sigemptyset(&sa.sa_mask);
        // SA_NODEFER leaves the signal unblocked, so the raise in OnSignal takes effect at once.
        // SA_RESETHAND restores the default action on entry, so the same fault inside the handler
        // ends the process.
        sa.sa_flags = SA_RESETHAND | SA_NODEFER;
        ::sigaction(kSignals[i], &sa, &g_previous[i]);
    }
    g_installed = true;
}

bool CrashReport::Initialised() { return g_initialised; }
bool CrashReport::HandlersInstalled() { return g_installed; }

void CrashReport::WriteErrorFrame(const char* reason) {
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    WriteBoth(kErrorLine);
    WriteBoth(" [E] ");
    WriteBoth(reason);
    WriteBoth("\n\n");
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    if (g_logFd >= 0) ::backtrace_symbols_fd(frames, count, g_logFd);
    WriteBoth(kErrorEndLine);
}

void CrashReport::Reset() {
    // The handlers are removed before the log file they write to is closed.
    if (g_installed) {
        std::set_terminate(g_previousTerminate);
        for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    g_installed = false;
    g_initialised = false;
    g_inHandler = 0;
    SetLogFile("");
}

}  // namespace engine::sdk
