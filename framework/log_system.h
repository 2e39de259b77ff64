#pragma once
// The log system: takes every line of the engine log stream, from any thread, and hands it to its
// outputs (the run's log file). Created on first use of Instance(); lives until the application
// quits.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace Framework {

class ILogOutput;

class LogSystem {
public:
    enum class LogLevel { LOG = 0, WARNING = 1, ASSERT = 2, ERROR = 3, MAX = 4 };

    // One line, handed from the producing thread to the outputs and not changed afterwards.
    struct LogData {
        std::string Log;
        std::string Track;
        LogLevel Level = LogLevel::LOG;
    };

    static LogSystem& Instance();
    // The log system if it has been created (never creates one).
    static LogSystem* Existing();
    // Ends the log system (outputs closed, stream unsubscribed); the next Instance() starts anew.
    static void DestroyInstance();

    // Fetching the instance to call this is what creates the log system.
    void Init();
    bool IsInit() const { return isInit; }
    // The run's log file ("" before Init).
    std::string LogFilePath() const;

    static void Assert(bool condition, std::string_view info);

    // Callbacks run once when the application quits (the file output's Close is one).
    int AddApplicationQuitCallback(std::function<void()> callback);
    void RemoveApplicationQuitCallback(int id);
    // The application's quit notification (the dispatcher passes it on after the quit saves):
    // runs and forgets the quit callbacks.
    void OnApplicationQuit();

    // Receiver of the engine log stream; runs on the thread that wrote the line.
    void LogCallback(const engine::LogEntry& entry);
    void Output(std::string_view log, std::string_view track, engine::LogType kind);

    ~LogSystem();

private:
    LogSystem();

    // Filled once before the first line and only read afterwards. Shared with the stream's
    // listener so that a line still being delivered on another thread while the log system ends
    // finds its outputs (closed, so the line is dropped) rather than freed memory.
    struct Outputs {
        std::unordered_map<engine::LogType, LogLevel> logTypeLevelDict;
        std::vector<std::unique_ptr<ILogOutput>> logOutputList;
        void Output(std::string_view log, std::string_view track, engine::LogType kind) const;
    };
    std::shared_ptr<Outputs> outputs;
    bool isInit = false;
    int subscription = 0;

    std::mutex quitMutex;
    std::vector<std::pair<int, std::function<void()>>> ApplicationQuitCallback;
    int nextQuitId = 1;
};

}  // namespace Framework
