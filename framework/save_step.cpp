/*
 * Saves a group of documents as one step, and completes or discards an interrupted step at the
 * next start. Commit writes the staged copies, then the journal, then lands each copy and removes
 * the journal; Recover replays the landing half from whatever the disk holds. They share Land and
 * SweepStaged but no state in memory: the journal's presence alone decides whether staged files
 * are finished or thrown away. Recover therefore has to land before it sweeps.
 */
#include "framework/save_step.h"

#include <cctype>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/io/file.h"
#include "engine/io/file_ops.h"
#include "framework/my_log.h"

namespace Framework::SaveStep {
namespace fs = std::filesystem;
namespace {

constexpr const char* kJournal = "SaveStep.journal";
constexpr const char* kStaged = ".step";
constexpr const char* kDocumentEnd = ".dat";

fs::path Journal(const std::string& folder) { return fs::path(folder) / kJournal; }
fs::path StagedPath(const fs::path& file) { return fs::path(file.string() + kStaged); }

// Only plain document names are taken from a journal: it is a file on the player's disk.
bool IsDocumentName(const std::string& name) {
    if (name.size() <= std::string_view(kDocumentEnd).size() || !name.ends_with(kDocumentEnd)) return false;
    // The 4 is the length of ".dat". The stem may hold no dot or slash, so player_1.dat passes
    // while ../x.dat fails at its first character and cannot lead out of the folder.
    for (char c : name.substr(0, name.size() - 4))
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Puts the staged copy in the document's place, keeping the document as its backup. Safe to run
// again after a kill at any point in it.
void Land(const fs::path& file) {
    std::error_code ec;
    const auto staged = StagedPath(file);
    if (!fs::exists(fs::symlink_status(staged, ec))) return;  // landed before the kill
    if (fs::is_regular_file(fs::symlink_status(file, ec))) {
        const fs::path backup = file.string() + ".bak";
        // create_hard_link fails on an existing name, so the older backup goes first. The document
        // itself stays under its own name until the rename, so a kill between these lines costs
        // only a backup, which the next run makes again.
        fs::remove(backup, ec);
        fs::create_hard_link(file, backup, ec);
        // Fallback for file systems without hard links.
        if (ec) fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec);
    }
    fs::rename(staged, file, ec);
    if (ec) MyLog::LogError("Save file " + file.string() + " could not be replaced by its saved step: " + ec.message());
}

void SweepStaged(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const auto name = entry.path().filename().string();
        if (name.ends_with(kStaged) || name.ends_with(std::string(kStaged) + ".tmp")) fs::remove(entry.path(), ec);
    }
}

}  // namespace

bool Commit(const std::string& folder, const std::vector<Staged>& documents, const StopHook& stop) {
    auto stopped = [&] { return stop && stop(); };
    const fs::path dir(folder);
    std::string journal;
    for (const auto& doc : documents) {
        // A stop leaves the files as they are, without a sweep, just as a kill would; Recover
        // deals with them.
        if (stopped()) return false;
        if (!engine::file::ReplaceAtomically(StagedPath(dir / doc.fileName), doc.content, {.keepBackup = false})) {
            MyLog::LogError("Save step could not write " + (dir / doc.fileName).string() +
                            "; every document of the step keeps its previous save");
            SweepStaged(folder);
            return false;
        }
        journal += doc.fileName + "\n";
    }
    if (stopped()) return false;
    // The moment the step lands: from here on a start finishes it.
    if (!engine::file::ReplaceAtomically(Journal(folder), journal, {.keepBackup = false})) {
        MyLog::LogError("Save step journal " + Journal(folder).string() + " could not be written");
        SweepStaged(folder);
        return false;
    }
    for (const auto& doc : documents) {
        if (stopped()) return false;
        Land(dir / doc.fileName);
    }
    if (stopped()) return false;
    std::error_code ec;
    fs::remove(Journal(folder), ec);
    return true;
}

void Recover(const std::string& folder) {
    std::error_code ec;
    const auto journal = Journal(folder);
    if (fs::exists(fs::symlink_status(journal, ec))) {
        if (auto text = engine::file::ReadAll(journal, 1 << 16)) {
            std::istringstream lines(*text);
            for (std::string name; std::getline(lines, name);)
                if (IsDocumentName(name)) Land(fs::path(folder) / name);
        }
        // Goes only after the last Land, so a kill inside the loop repeats it; names already
        // landed are skipped because their staged copy is gone.
        fs::remove(journal, ec);
    }
    SweepStaged(folder);
}

}  // namespace Framework::SaveStep
