/*
 * Writes log records to a text file on a background thread, so that callers do not wait for the
 * disk. Log adds to a waiting queue under mLogLock and wakes the thread; WriterLoop swaps that
 * queue for its own empty one and writes the batch with the lock released. Close stops new
 * records, lets the last batch finish, joins the thread and closes the file. If the file cannot be
 * opened, no thread starts and Log drops what it is given.
 */
#include "framework/file_log_output.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"
#include "framework/local_clock.h"

namespace Framework {
namespace {

constexpr std::string_view kErrorFrame =
    "--------------------------------------Error--------------------------------------------------------";
constexpr std::string_view kErrorEndFrame =
    "-------------------------------------Error End-----------------------------------------------------";
static_assert(kErrorFrame.size() == 99 && kErrorEndFrame.size() == 99);

// The engine's traces end each frame with a line feed; the file gives the trace one line.
std::string_view TraceLine(std::string_view track) {
    if (!track.empty() && track.back() == '\n') track.remove_suffix(1);
    return track;
}

}  // namespace

std::string FileLogOutput::FileNameFor(LocalTime start) {
    auto p = LocalClock::Split(start);
    char buf[64];
    // Numbers are not padded: 5 March 2024, 07:08:09 gives "2024_3_5_7_8_9".
    std::snprintf(buf, sizeof buf, "%d_%d_%d_%d_%d_%d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    return buf;
}

std::string FileLogOutput::WriteTime(LocalTime now) {
    auto p = LocalClock::Split(now);
    char buf[64];
    // Only minutes and seconds are padded, so the same moment gives "2024/3/5 7:08:09".
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    return buf;
}

FileLogOutput::FileLogOutput(std::string persistentPath) : mDevicePersistentPath(std::move(persistentPath)) {
    mFilePath = mDevicePersistentPath + "/" + LogPath + "/" + FileNameFor(LocalClock::Now()) + ".txt";
    // A file of the same name (a run started in the same second) is replaced; older ones stay.
    if (!mLogWriter.Open(mFilePath, engine::file::LineWriter::Mode::Truncate)) {
        engine::Log::Error("Cannot open the log file " + mFilePath);
        return;
    }
    // Set before the thread starts; otherwise the writer could see false, take it for a stop and
    // end at once.
    mIsRunning = true;
    mFileLogThread = std::thread([this] { WriterLoop(); });
}

FileLogOutput::~FileLogOutput() { Close(); }

void FileLogOutput::Log(LogSystem::LogData logData) {
    {
        auto lock = mLogLock.Enter();
        // Tested under the lock that Close takes, so no record can join the queue after the stop.
        if (!mIsRunning) return;
        mWaitingLogQueue.push_back(std::move(logData));
    }
    mLogLock.Pulse();
}

void FileLogOutput::Close() {
    {
        auto lock = mLogLock.Enter();
        mIsRunning = false;
    }
    mLogLock.Pulse();
    // The writer finishes the batch it holds (lines queued before Close), then ends.
    if (mFileLogThread.joinable() && mFileLogThread.get_id() != std::this_thread::get_id()) mFileLogThread.join();
    mLogWriter.Close();
}

void FileLogOutput::WriterLoop() {
    for (;;) {
        bool stopping;
        {
            auto lock = mLogLock.Enter();
            mLogLock.Wait(lock, [this] { return !mWaitingLogQueue.empty() || !mIsRunning; });
            // The writing queue was cleared after the last batch, so the swap leaves the waiting
            // queue empty.
            std::swap(mWritingLogQueue, mWaitingLogQueue);
            // Read under the same lock as the swap: once it is false, Log adds nothing more, so
            // this batch is the last.
            stopping = !mIsRunning;
        }
        for (const auto& data : mWritingLogQueue) Write(data);
        mWritingLogQueue.clear();
        if (stopping) return;
    }
}

void FileLogOutput::Write(const LogSystem::LogData& data) {
    // Taken when the record is written, so it can be later than the Log call.
    std::string time = WriteTime(LocalClock::Now());
    switch (data.Level) {
        case LogSystem::LogLevel::ERROR:
            mLogWriter.WriteLine(kErrorFrame);
            // The added line feed leaves a blank line between the message and its trace.
            mLogWriter.WriteLine(time + " [E] " + data.Log + "\n");
            mLogWriter.WriteLine(TraceLine(data.Track));
            mLogWriter.WriteLine(kErrorEndFrame);
            break;
        case LogSystem::LogLevel::WARNING:
            mLogWriter.WriteLine(time + " [W] " + data.Log);
            mLogWriter.WriteLine(TraceLine(data.Track));
            break;
        // Other levels get a single entry, and their trace is not written.
        default:
            mLogWriter.WriteLine(time + " [I] " + data.Log);
            break;
    }
}

}  // namespace Framework
