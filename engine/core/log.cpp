/*
 * Sends written lines to stderr and to subscribed handlers, by a route that depends on the writing
 * thread. On the main thread Write calls the handlers at once; on another it calls the threaded
 * ones and queues the line, which PumpMainThread later hands to the rest. One mutex guards the
 * subscriber list, the queue and the main-thread id. It is not recursive, so handlers are copied
 * under it and called after its release, which lets them log or subscribe themselves.
 */
#include "engine/core/log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Subscriber {
    int id;
    bool threaded;
    Log::Handler handler;
};

struct LogState {
    std::mutex mutex;
    std::vector<Subscriber> subscribers;
    std::deque<LogEntry> pending;  // lines of other threads waiting for the main thread
    int nextId = 1;
    std::thread::id mainThread;
    bool mainThreadSet = false;
    bool echo = true;
    bool echoInfo = false;
};

LogState& Logging() {
    static LogState state;
    return state;
}

thread_local int tDeliveryDepth = 0;

void Echo(const LogEntry& entry) {
    auto& s = Logging();
    if (!s.echo) return;
    if (entry.type == LogType::Info && !s.echoInfo) return;
    // Indexed by the value of LogType, so the order here must match the enum.
    static const char* kMarks[] = {"I", "W", "E", "X"};
    std::fprintf(stderr, "[%s] %s\n", kMarks[static_cast<int>(entry.type)], entry.message.c_str());
}

void Deliver(const LogEntry& entry, bool mainThreadListeners) {
    std::vector<Log::Handler> handlers;
    {
        std::lock_guard lock(Logging().mutex);
        for (auto& sub : Logging().subscribers)
            if (sub.threaded || mainThreadListeners) handlers.push_back(sub.handler);
    }
    // A listener that logs again must not recurse without end.
    if (tDeliveryDepth > 4) return;
    // Counted per thread: depths 0 to 4 deliver, so a listener that logs on every call is entered
    // five deep, and the sixth nested line reaches no listener, though Echo has already handled
    // it.
    ++tDeliveryDepth;
    for (auto& h : handlers) h(entry);
    --tDeliveryDepth;
}

}  // namespace

void Log::Info(std::string_view m) { Write(LogType::Info, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Exception(std::string_view m) { Write(LogType::Exception, m); }

void Log::Write(LogType type, std::string_view message) {
    LogEntry entry{type, std::string(message), {}};
    // Frame 0 is CaptureStackTrace itself, 1 is Write and 2 the Warning, Error or Exception
    // wrapper, so skipping 3 starts the trace at the wrapper's caller, as long as none of them is
    // inlined.
    if (type != LogType::Info) entry.stackTrace = CaptureStackTrace(3);
    Echo(entry);
    if (IsMainThread()) {
        Deliver(entry, true);
        return;
    }
    // Threaded listeners now, main-thread listeners at the next pump.
    std::vector<Handler> threaded;
    {
        std::lock_guard lock(Logging().mutex);
        for (auto& sub : Logging().subscribers)
            if (sub.threaded) threaded.push_back(sub.handler);
        Logging().pending.push_back(entry);
    }
    for (auto& h : threaded) h(entry);
}

int Log::Subscribe(Handler handler) {
    std::lock_guard lock(Logging().mutex);
    int id = Logging().nextId++;
    Logging().subscribers.push_back({id, false, std::move(handler)});
    return id;
}

int Log::SubscribeThreaded(Handler handler) {
    std::lock_guard lock(Logging().mutex);
    int id = Logging().nextId++;
    Logging().subscribers.push_back({id, true, std::move(handler)});
    return id;
}

void Log::Unsubscribe(int id) {
    std::lock_guard lock(Logging().mutex);
    auto& subs = Logging().subscribers;
    std::erase_if(subs, [id](const Subscriber& s) { return s.id == id; });
}

void Log::SetMainThread() {
    std::lock_guard lock(Logging().mutex);
    Logging().mainThread = std::this_thread::get_id();
    Logging().mainThreadSet = true;
}

// Asking also claims: while no main thread is set, the calling thread becomes it. This takes the
// mutex, so it must not be called with the lock held; Write asks before it locks.
bool Log::IsMainThread() {
    std::lock_guard lock(Logging().mutex);
    if (!Logging().mainThreadSet) {
        Logging().mainThread = std::this_thread::get_id();
        Logging().mainThreadSet = true;
    }
    return Logging().mainThread == std::this_thread::get_id();
}

void Log::PumpMainThread() {
    std::deque<LogEntry> batch;
    {
        std::lock_guard lock(Logging().mutex);
        // Taking the whole queue in one swap keeps the lock short; a line queued during delivery
        // waits for the next pump.
        batch.swap(Logging().pending);
    }
    // Threaded listeners already saw these lines; only the main-thread ones get them now.
    for (auto& entry : batch) {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(Logging().mutex);
            for (auto& sub : Logging().subscribers)
                if (!sub.threaded) handlers.push_back(sub.handler);
        }
        for (auto& h : handlers) h(entry);
    }
}

void Log::SetEcho(bool infoToo, bool enabled) {
    std::lock_guard lock(Logging().mutex);
    Logging().echo = enabled;
    Logging().echoInfo = infoToo;
}

std::string CaptureStackTrace(int skip) {
    void* frames[48];
    int count = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, count);
    std::string out;
    for (int i = skip; i < count; ++i) {
        std::string line = symbols ? symbols[i] : "?";
        // "binary(mangled+0x1f) [0x...]": demangle the part between '(' and '+'.
        auto open = line.find('(');
        auto plus = line.find('+', open == std::string::npos ? 0 : open);
        // For "app(_Z3foov+0x1f)", open is 3 and plus is 11, so the seven characters "_Z3foov" are
        // cut out and the line becomes "foo()". With "app(+0x1f)" there is no name between the
        // two, and the line stays as it is, as it does when demangling fails.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
            if (status == 0 && demangled) line = std::string(demangled);
            std::free(demangled);
        }
        out += line;
        out += '\n';
    }
    // backtrace_symbols returns one block that holds the strings as well, so only the array is
    // freed.
    std::free(symbols);
    return out;
}

}  // namespace engine
