#pragma once
// Log outputs. FileLogOutput writes the run's log file "<persistent data>/Log/Y_M_D_h_m_s.txt"
// on a writer thread of its own: producers only queue a line and pulse, so nobody waits on disk.
#include <deque>
#include <string>
#include <thread>

#include "engine/core/monitor.h"
#include "engine/io/line_writer.h"
#include "framework/local_clock.h"
#include "framework/log_system.h"

namespace Framework {

class ILogOutput {
public:
    virtual ~ILogOutput() = default;
    virtual void Log(LogSystem::LogData logData) = 0;
    virtual void Close() = 0;
};

class FileLogOutput : public ILogOutput {
public:
    static constexpr const char* LogPath = "Log";

    // Opens the file named by the local date and time now, replacing one of the same name.
    explicit FileLogOutput(std::string persistentPath);
    ~FileLogOutput() override;

    void Log(LogSystem::LogData logData) override;
    // Writes what is still queued, stops the writer thread and closes the file. Idempotent.
    void Close() override;

    const std::string& FilePath() const { return mFilePath; }

    // "2024_3_7_9_5_3" for a run started at 09:05:03 on 7 March 2024.
    static std::string FileNameFor(LocalTime start);
    // The date-time at the head of each line: "2024/3/7 9:05:03".
    static std::string WriteTime(LocalTime now);

private:
    void WriterLoop();
    void Write(const LogSystem::LogData& data);

    std::string mDevicePersistentPath;
    std::string mFilePath;
    std::deque<LogSystem::LogData> mWritingLogQueue;
    std::deque<LogSystem::LogData> mWaitingLogQueue;
    engine::Monitor mLogLock;
    std::thread mFileLogThread;
    bool mIsRunning = false;  // guarded by mLogLock
    engine::file::LineWriter mLogWriter;
};

}  // namespace Framework
