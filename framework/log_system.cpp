/*
 * Passes the engine's log lines to a list of outputs, here a single log file. The constructor
 * fills the level map and the output list and then subscribes; from then on the listener calls
 * Outputs::Output directly on the writing thread. One mutex guards the single instance, another
 * the quit callbacks. Quitting closes the file through such a callback, while destruction
 * unsubscribes and closes every output.
 */
#include "framework/log_system.h"

#include <memory>

#include "engine/core/paths.h"
#include "framework/file_log_output.h"
#include "framework/local_clock.h"
#include "framework/my_log.h"

namespace Framework {
namespace {

std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<LogSystem>& InstanceSlot() {
    static std::unique_ptr<LogSystem> instance;
    return instance;
}

}  // namespace

LogSystem& LogSystem::Instance() {
    // The log stream and the clock must outlive an instance still alive when the program ends:
    // touching them first makes them be destroyed after it.
    static const bool dependenciesFirst = (engine::Log::IsMainThread(), LocalClock::Now(), true);
    (void)dependenciesFirst;
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    // The constructor runs with InstanceMutex held, so nothing it calls may come back to Instance
    // or Existing on this thread.
    if (!slot) slot.reset(new LogSystem());
    return *slot;
}

LogSystem* LogSystem::Existing() {
    std::lock_guard lock(InstanceMutex());
    return InstanceSlot().get();
}

void LogSystem::DestroyInstance() {
    std::unique_ptr<LogSystem> ending;
    {
        std::lock_guard lock(InstanceMutex());
        // Only the move happens under the lock. The destructor runs after it is released, so a
        // call to Existing meanwhile gets null instead of blocking.
        ending = std::move(InstanceSlot());
    }
    ending.reset();
}

LogSystem::LogSystem() : outputs(std::make_shared<Outputs>()) {
    outputs->logTypeLevelDict = {
        {engine::LogType::Info, LogLevel::LOG},
        {engine::LogType::Warning, LogLevel::WARNING},
        {engine::LogType::Error, LogLevel::ERROR},
        {engine::LogType::Exception, LogLevel::ERROR},
    };
    auto file = std::make_unique<FileLogOutput>(engine::Paths::PersistentDataPath());
    // The plain pointer stays valid after the move below, which passes on ownership and leaves the
    // object where it is.
    ILogOutput* output = file.get();
    outputs->logOutputList.push_back(std::move(file));
    AddApplicationQuitCallback([output] { output->Close(); });
    // Subscribed last: the lists above are complete before the first line arrives, and are only
    // read afterwards, from any thread. The stream hands each line to a threaded listener once,
    // on the thread that wrote it.
    subscription = engine::Log::SubscribeThreaded([shared = outputs](const engine::LogEntry& entry) {
        shared->Output(entry.message, entry.stackTrace, entry.type);
    });
}

// Unsubscribing comes first so that the stream stops before the outputs close. After
// OnApplicationQuit the file is closed here a second time, so Close must accept repeated calls.
LogSystem::~LogSystem() {
    engine::Log::Unsubscribe(subscription);
    for (auto& output : outputs->logOutputList) output->Close();
}

void LogSystem::Init() {
    if (!isInit) isInit = true;
}

// A false condition is only logged; the program goes on.
void LogSystem::Assert(bool condition, std::string_view info) {
    if (!condition) MyLog::LogError(info);
}

int LogSystem::AddApplicationQuitCallback(std::function<void()> callback) {
    std::lock_guard lock(quitMutex);
    int id = nextQuitId++;
    ApplicationQuitCallback.emplace_back(id, std::move(callback));
    return id;
}

void LogSystem::RemoveApplicationQuitCallback(int id) {
    std::lock_guard lock(quitMutex);
    std::erase_if(ApplicationQuitCallback, [id](const auto& entry) { return entry.first == id; });
}

void LogSystem::OnApplicationQuit() {
    decltype(ApplicationQuitCallback) callbacks;
    {
        std::lock_guard lock(quitMutex);
        // The swap empties the list, so a second quit does not run the same callbacks again. They
        // run unlocked and may add or remove callbacks; one added meanwhile waits for the next
        // quit notification, and removing one already taken does not stop it.
        callbacks.swap(ApplicationQuitCallback);
    }
    for (auto& [id, callback] : callbacks) callback();
}

void LogSystem::LogCallback(const engine::LogEntry& entry) { Output(entry.message, entry.stackTrace, entry.type); }

void LogSystem::Output(std::string_view log, std::string_view track, engine::LogType kind) {
    outputs->Output(log, track, kind);
}

void LogSystem::Outputs::Output(std::string_view log, std::string_view track, engine::LogType kind) const {
    auto level = logTypeLevelDict.find(kind);
    // A kind without an entry in the map counts as LOG.
    LogData data{std::string(log), std::string(track), level == logTypeLevelDict.end() ? LogLevel::LOG : level->second};
    for (auto& output : logOutputList) output->Log(data);
}

std::string LogSystem::LogFilePath() const {
    if (!outputs) return {};
    for (const auto& output : outputs->logOutputList)
        if (auto* file = dynamic_cast<const FileLogOutput*>(output.get())) return file->FilePath();
    return {};
}

}  // namespace Framework
