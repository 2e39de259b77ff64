#pragma once
// The save store: one enciphered JSON document per key, in "<persistent data>/Saving/<key>.dat".
//  - A write goes to "<key>.dat.tmp" and is renamed over the old file, whose content is kept as
//    "<key>.dat.bak": a crash mid-write never leaves a truncated save.
//  - A file that cannot be read, deciphered or parsed (a folder or a FIFO in its place, one larger
//    than kMaxSaveBytes) is moved aside to "<key>.dat.bad" and logged, and the backup is read in
//    its place; an unusable backup is moved aside to "<key>.dat.bak.bad". Only when neither copy
//    can be used does the owner start from its defaults. With the original set aside, the next
//    write finds no file to rotate, so the backup is never replaced by that fresh document.
//  - Without a usable cipher key nothing is read and no file is touched (start-up reports it).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json.h"
#include "framework/my_log.h"

namespace Framework {

class IDataStore {
public:
    virtual ~IDataStore() = default;
    // The plain JSON text, or nothing when there is no usable copy.
    virtual std::optional<std::string> Read(std::string_view key) = 0;
    virtual bool Write(std::string_view key, std::string_view value) = 0;
    virtual bool IsFileExist(std::string_view key) = 0;
    // Moves the copy that Read answered from out of the way (kept for inspection, never read
    // again) when its document turned out to be unusable.
    virtual void SetAside(std::string_view key) = 0;
    // Between these, writes are held and land together at the outermost CommitStep (stores that
    // write at once may ignore them). False when the step's documents did not land.
    virtual void BeginStep() {}
    virtual bool CommitStep() { return true; }
};

// Enciphered files in one folder.
class DS_File : public IDataStore {
public:
    // Saves are small; anything larger is not one of ours.
    static constexpr std::uint64_t kMaxSaveBytes = 8u << 20;

    // Finishes or sweeps a save step that a kill interrupted (save_step.h) before anything is read.
    explicit DS_File(std::string folder);
    std::optional<std::string> Read(std::string_view key) override;
    bool Write(std::string_view key, std::string_view value) override;
    bool IsFileExist(std::string_view key) override;
    void SetAside(std::string_view key) override;
    void BeginStep() override { ++stepDepth_; }
    bool CommitStep() override;
    // Tests: asked before every file operation of a step's commit; true stops this store there
    // for good, as a kill would (it writes nothing more).
    void SetStopHook(std::function<bool()> stop) { stop_ = std::move(stop); }

    std::string FilePath(std::string_view key) const;
    std::string BackupPath(std::string_view key) const;
    const std::string& Folder() const { return path; }

private:
    std::optional<std::string> ReadCopy(const std::string& file, std::string_view asideSuffix);

    std::string path;
    int stepDepth_ = 0;
    // The open step's documents, plain, by key: read back as written until they land.
    std::map<std::string, std::string, std::less<>> staged_;
    std::function<bool()> stop_;
    bool stopped_ = false;
};

// The store the game uses on every platform: the persistent data path's "Saving" folder.
class DS_Android : public DS_File {
public:
    DS_Android();
};

// The streaming path's "Saving" folder; never selected by the store.
class DS_Desktop : public DS_File {
public:
    DS_Desktop();
};

class DataStore {
public:
    template <class T>
    static bool Write(std::string_view key, const T& val) {
        return Impl().Write(key, engine::json::Write(val));
    }

    // A freshly constructed T filled from the saved document, or nothing when there is none or
    // it is unusable. The game never saves a bare null, so a document that is null is unusable.
    template <class T>
    static std::optional<T> Read(std::string_view key) {
        return Read<T>(key, [](const T&) { return true; });
    }

    // The same, with a document that reads but that `usable` refuses set aside like a damaged one.
    template <class T, class Usable>
    static std::optional<T> Read(std::string_view key, Usable usable) {
        // The current copy, then (once it is set aside) the backup.
        for (int copy = 0; copy < 2; ++copy) {
            auto text = Impl().Read(key);
            if (!text) return std::nullopt;
            std::string error;
            if (auto value = ReadDocument<T>(*text, error)) {
                if (usable(*value)) return value;
                error = "the document holds no usable value";
            }
            Impl().SetAside(key);
            MyLog::LogError("Json Deserialization exception:" + error + " (save \"" + std::string(key) +
                            "\" set aside)");
        }
        return std::nullopt;
    }

    static bool IsFileExist(std::string_view key) { return Impl().IsFileExist(key); }

    // One save step: every document written while it is open lands together when it closes, so
    // that a kill never leaves one document of the step new and another old.
    class Step {
    public:
        Step() : store_(Impl()) { store_.BeginStep(); }
        ~Step() { store_.CommitStep(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        IDataStore& store_;
    };

    // The store in use, created on first use.
    static IDataStore& Impl();
    // Replaces the store (null: a fresh DS_Android at the next use, reading the current paths).
    static void Reset(std::unique_ptr<IDataStore> impl = nullptr);

private:
    template <class T>
    static std::optional<T> ReadDocument(std::string_view text, std::string& error) {
        auto parsed = engine::json::Parse(text, &error);
        if (!parsed) return std::nullopt;
        if (parsed->is_null()) {
            error = "the document is null";
            return std::nullopt;
        }
        T value{};
        try {
            engine::json::FromJson(*parsed, value);
        } catch (const engine::json::Error& e) {
            error = e.what();
            return std::nullopt;
        }
        return value;
    }
};

}  // namespace Framework
