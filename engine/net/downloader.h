#pragma once
// The content downloader: a queue of files fetched one after another over HTTP (libcurl's multi
// interface, polled once a frame on the main thread), with progress, speed, stop, restart and a
// completion report.
//
//   Downloader d;
//   d.onUpdate = [](auto done, auto total, double speed) { ... };
//   d.onComplete = [] { ... };
//   d.Add(url, name, target, md5Hex, length);
//   d.Start();
//
// A file is fetched into target + ".download" and replaces the target only once its length and
// MD5 match the ones it was queued with; a file that does not match is thrown away and reported
// through onError (the queue stops there; Restart() tries again). A stopped transfer keeps its
// partial file and goes on from there on Restart() when the server answers ranges.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

struct DownloadItem {
    std::string url;
    std::string name;
    std::filesystem::path target;
    std::string hash;  // lowercase hexadecimal MD5
    std::uint64_t length = 0;
    bool finished = false;
};

class Downloader {
public:
    // Bytes done over the whole queue, bytes in total, bytes per second.
    std::function<void(std::uint64_t progress, std::uint64_t size, double speed)> onUpdate;
    std::function<void()> onComplete;
    // A file that could not be fetched or did not match its listed length or hash.
    std::function<void(const DownloadItem& item, const std::string& error)> onError;

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    void Add(std::string url, std::string name, std::filesystem::path target, std::string hash, std::uint64_t length);
    void Start();
    // Halts the transfer in flight, keeping what has arrived.
    void Stop();
    // Starts again where the queue stands (after Stop or an error).
    void Restart() { Start(); }
    // Empties the queue (the transfer in flight is dropped with its partial file).
    void Clear();

    // Listed bytes of every queued file.
    std::uint64_t Size() const;
    std::uint64_t Position() const;
    const std::vector<DownloadItem>& Items() const { return items_; }
    bool IsRunning() const { return running_; }
    // Every queued file has arrived (true for an empty queue).
    bool IsDone() const;

    // Advances the transfer; the frame loop calls it for every live downloader.
    void Poll();
    // Advances the transfer without reporting (the next Poll() does), waiting up to `wait`;
    // true while it is still on the way. A stepped host waits through it (network_wait.h).
    bool Drive(std::chrono::milliseconds wait);

private:
    struct Transfer;
    void BeginNext();
    void FinishTransfer(bool transferOk, const std::string& error);
    void Fail(const DownloadItem& item, const std::string& error);
    void ReportProgress();

    std::vector<DownloadItem> items_;
    std::unique_ptr<Transfer> transfer_;
    void* multi_ = nullptr;
    bool running_ = false;
    int pollHook_ = 0;
    int waitSource_ = 0;
    std::uint64_t finishedBytes_ = 0;
    double speed_ = 0;
    double speedMark_ = 0;
    std::uint64_t speedMarkBytes_ = 0;
};

// "{0:f2}MB", "{0:f2}KB", "{0:f2}B": MB from 1,048,576 bytes up, KB from 1,024 up.
std::string SizeText(double bytes);
// The same with "/s".
std::string SpeedText(double bytesPerSecond);

// Whether a name from a version list is a plain relative file name that stays inside the folder
// it is saved in: not empty, no "..", "." or empty segment, no absolute path, drive letter,
// backslash or control character.
bool IsSafeFileName(std::string_view name);

}  // namespace engine::net
