/*
 * Downloads a list of files one after another with a libcurl multi handle, without blocking the
 * frame loop. Start picks the first unfinished item; Poll, run by a frame hook, moves data, and
 * once the transfer ends hands it to the final check and begins the next item. Data goes into a
 * partial file beside the target, which replaces the target only when its length and MD5 match the
 * list. An error ends the run, and a later Start tries that item again, continuing from the
 * partial file if it was kept.
 */
#include "engine/net/downloader.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/crypto/crypto.h"
#include "engine/net/network_wait.h"
#include "engine/net/reachability.h"

namespace engine::net {

namespace fs = std::filesystem;

namespace {

// curl_global_init must run before other libcurl calls; call_once keeps several downloaders from
// repeating it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::uint64_t FileSize(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // A missing or unreadable file counts as 0 bytes, which makes the transfer start from the
    // beginning.
    return ec ? 0 : size;
}

fs::path PartialPath(const fs::path& target) {
    fs::path p = target;
    // += appends without a separator, so "a.bin" becomes "a.bin.download" in the same directory,
    // where a plain rename can put it in place.
    p += ".download";
    return p;
}

std::optional<std::string> FileMd5(const fs::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    crypto::Md5Stream md5;
    std::uint8_t buffer[64 * 1024];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) md5.Update({buffer, n});
    // fread returns 0 both at the end and on an error; without this test a partly read file would
    // yield a digest.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    auto digest = md5.Finish();
    return crypto::ToHex(digest);
}

std::string Format(double value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%s", value, unit);
    return text;
}

}  // namespace

struct Downloader::Transfer {
    std::size_t index = 0;
    CURL* easy = nullptr;
    std::FILE* file = nullptr;
    fs::path partial;
    std::uint64_t offset = 0;   // bytes already on disk when the transfer began
    std::uint64_t written = 0;  // bytes written by this transfer
    std::uint64_t limit = 0;    // the listed length
    bool tooLong = false;
    bool checkedStatus = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    std::uint64_t OnDisk() const { return offset + written; }

    // Any return value other than the number of bytes offered makes libcurl abort the transfer
    // with a write error; each return of 0 below relies on that.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (!t->checkedStatus) {
            t->checkedStatus = true;
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            // A server that ignores the range sends the whole file again: start it afresh.
            if (t->offset > 0 && status != 206) {
                // With 300 bytes on disk and a status of 200, the body starts at byte 0, so
                // appending would corrupt the file. freopen empties it, and the offset returns to
                // 0 to keep OnDisk right. On failure it has already closed the old stream, and the
                // null pointer stops Close from closing it twice.
                t->file = std::freopen(t->partial.c_str(), "wb", t->file);
                t->offset = 0;
                if (!t->file) return 0;
            }
        }
        // With 1000 bytes listed and 900 on disk, a block of 200 is refused before any of it is
        // written.
        if (t->OnDisk() + bytes > t->limit) {
            t->tooLong = true;  // refuse more than the list announced
            return 0;
        }
        if (std::fwrite(data, 1, bytes, t->file) != bytes) return 0;
        t->written += bytes;
        return bytes;
    }

    void Close() {
        if (file) std::fclose(file);
        file = nullptr;
        if (easy) curl_easy_cleanup(easy);
        easy = nullptr;
    }
};

Downloader::Downloader() {
    GlobalInit();
    multi_ = curl_multi_init();
    // Both callbacks capture this, so the destructor removes them before anything else. Poll runs
    // with the frames, while Drive lets a network wait move data between them.
    pollHook_ = FrameLoop::AddHook(FramePhase::Services, [this] { Poll(); });
    waitSource_ = NetworkWait::Add([this](std::chrono::milliseconds wait) { return Drive(wait); });
}

Downloader::~Downloader() {
    FrameLoop::RemoveHook(pollHook_);
    NetworkWait::Remove(waitSource_);
    // Stop detaches the easy handle, which has to happen before the multi handle is cleaned up.
    Stop();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void Downloader::Add(std::string url, std::string name, fs::path target, std::string hash, std::uint64_t length) {
    items_.push_back({std::move(url), std::move(name), std::move(target), std::move(hash), length, false});
}

std::uint64_t Downloader::Size() const {
    std::uint64_t total = 0;
    for (const auto& item : items_) total += item.length;
    return total;
}

// Bytes kept from an earlier run count as soon as their transfer begins, so a resumed download
// does not report from zero.
std::uint64_t Downloader::Position() const { return finishedBytes_ + (transfer_ ? transfer_->OnDisk() : 0); }

// An empty list counts as done.
bool Downloader::IsDone() const {
    for (const auto& item : items_)
        if (!item.finished) return false;
    return true;
}

void Downloader::Start() {
    if (running_) return;
    running_ = true;
    speed_ = 0;
    speedMark_ = Time::RealTime();
    speedMarkBytes_ = Position();
    BeginNext();
}

void Downloader::Stop() {
    running_ = false;
    if (!transfer_) return;
    // The handle must leave the multi handle before Close cleans it up.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer_->easy);
    transfer_->Close();  // the partial file stays for the restart
    transfer_.reset();
}

void Downloader::Clear() {
    // Copied first, because Stop destroys the transfer that holds the path.
    fs::path partial = transfer_ ? transfer_->partial : fs::path();
    Stop();
    std::error_code ec;
    if (!partial.empty()) fs::remove(partial, ec);
    items_.clear();
    finishedBytes_ = 0;
}

void Downloader::BeginNext() {
    while (running_) {
        std::size_t index = 0;
        while (index < items_.size() && items_[index].finished) ++index;
        if (index == items_.size()) {
            running_ = false;
            ReportProgress();
            if (onComplete) onComplete();
            return;
        }
        const DownloadItem& item = items_[index];
        if (!IsSafeFileName(item.name)) {
            Fail(item, "refused file name");
            return;
        }
        if (Reachability::SwitchedOff()) {
            Fail(item, "network unreachable");
            return;
        }
        auto t = std::make_unique<Transfer>();
        t->index = index;
        t->partial = PartialPath(item.target);
        t->limit = item.length;
        std::error_code ec;
        fs::create_directories(item.target.parent_path(), ec);
        std::uint64_t have = FileSize(t->partial);
        // More bytes than listed cannot be the start of the right file, so they are discarded.
        if (have > item.length) {
            fs::remove(t->partial, ec);
            have = 0;
        }
        if (have == item.length && have > 0) {
            // Everything arrived before a stop: only the check is left.
            transfer_ = std::move(t);
            transfer_->offset = have;
            FinishTransfer(true, {});
            // If the check failed, running_ is now false and the loop ends; otherwise the next
            // item follows.
            continue;
        }
        t->file = std::fopen(t->partial.c_str(), have > 0 ? "ab" : "wb");
        if (!t->file) {
            Fail(item, "cannot write " + t->partial.string());
            return;
        }
        t->offset = have;
        CURL* easy = curl_easy_init();
        t->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, item.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A status of 400 or above becomes a transfer error, so an error page is not written into
        // the partial file.
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        // libcurl keeps this raw pointer and the error buffer's. The Transfer lives on the heap,
        // so moving the unique_ptr leaves both valid; it must outlive the easy handle.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
        // Asks for the rest only, from byte `have` on. OnBody checks whether the server complied.
        if (have > 0) curl_easy_setopt(easy, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(have));
        transfer_ = std::move(t);
        curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
        return;
    }
}

// Only moves data. A finished transfer stays in libcurl's message queue until Poll collects it.
bool Downloader::Drive(std::chrono::milliseconds wait) {
    if (!running_ || !transfer_) return false;
    auto* multi = static_cast<CURLM*>(multi_);
    if (wait.count() > 0) curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
    int active = 0;
    curl_multi_perform(multi, &active);
    return active > 0;
}

void Downloader::Poll() {
    if (!running_ || !transfer_) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE || !transfer_ || msg->easy_handle != transfer_->easy) continue;
        // Read before the handle is removed, because removal invalidates the message.
        CURLcode result = msg->data.result;
        std::string error;
        if (result != CURLE_OK)
            error = transfer_->tooLong          ? "longer than listed"
                    : transfer_->errorBuffer[0] ? transfer_->errorBuffer
                                                : curl_easy_strerror(result);
        curl_multi_remove_handle(multi, transfer_->easy);
        // Closing flushes buffered bytes; the length and MD5 checks reopen the file by path and
        // would otherwise miss them.
        transfer_->Close();
        FinishTransfer(result == CURLE_OK, error);
        BeginNext();
        return;
    }
    ReportProgress();
}

void Downloader::FinishTransfer(bool transferOk, const std::string& error) {
    // Taking the transfer out stops Position from counting its bytes, which finishedBytes_ takes
    // over on success.
    auto t = std::move(transfer_);
    DownloadItem& item = items_[t->index];
    std::error_code ec;
    if (!transferOk) {
        // A refused body must not be resumed: it would be refused again.
        if (t->tooLong) fs::remove(t->partial, ec);
        // After other transfer errors the partial file stays, so the next Start can resume it.
        Fail(item, error);
        return;
    }
    std::string problem;
    if (FileSize(t->partial) != item.length) {
        // The hash comparison below is exact, so the listed MD5 must use the same letter case as
        // ToHex. It runs only when the length matches, which spares reading a file already known
        // to be wrong.
        problem = "length differs from the list";
    } else if (auto md5 = FileMd5(t->partial); !md5 || *md5 != item.hash) {
        problem = "MD5 differs from the list";
    }
    if (!problem.empty()) {
        // Bytes that failed a check are no use for resuming, so the next attempt starts from
        // nothing.
        fs::remove(t->partial, ec);
        Fail(item, problem);
        return;
    }
    fs::rename(t->partial, item.target, ec);
    if (ec) {
        fs::remove(t->partial, ec);
        Fail(item, "cannot replace " + item.target.string());
        return;
    }
    item.finished = true;
    finishedBytes_ += item.length;
}

void Downloader::Fail(const DownloadItem& item, const std::string& error) {
    // Cleared before the callback, so the handler sees a downloader that is no longer running.
    running_ = false;
    if (onError) onError(item, error);
}

void Downloader::ReportProgress() {
    const double now = Time::RealTime();
    const std::uint64_t position = Position();
    // The speed is averaged over windows of at least half a second: 1048576 bytes in 0.5 s make
    // 2097152 per second. Until the first window closes, the branch below supplies an early
    // estimate.
    if (now - speedMark_ >= 0.5) {
        speed_ = static_cast<double>(position - speedMarkBytes_) / (now - speedMark_);
        speedMark_ = now;
        speedMarkBytes_ = position;
    } else if (speed_ == 0 && now > speedMark_) {
        speed_ = static_cast<double>(position - speedMarkBytes_) / (now - speedMark_);
    }
    if (onUpdate) onUpdate(position, Size(), speed_);
}

std::string SizeText(double bytes) {
    // Units step at 1024: 1536 gives "1.50KB" and 512 gives "512.00B".
    if (bytes >= 1024.0 * 1024.0) return Format(bytes / (1024.0 * 1024.0), "MB");
    if (bytes >= 1024.0) return Format(bytes / 1024.0, "KB");
    return Format(bytes, "B");
}

std::string SpeedText(double bytesPerSecond) { return SizeText(bytesPerSecond) + "/s"; }

// Accepts relative paths with forward slashes, such as "a/b.bin". A leading slash, backslashes,
// colons, control characters and the parts "." and ".." are refused.
bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (char c : name)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    std::size_t start = 0;
    // <= lets the loop see the empty part after a trailing slash, so "a/" is refused just like
    // "a//b".
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine::net
