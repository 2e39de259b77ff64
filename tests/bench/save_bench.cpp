// How long a full save of a well-played game takes (every document written as the game does on
// going to the background), reading it all back, and writing the same bytes unciphered.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/file.h"
#include "engine/io/file_ops.h"
#include "engine/json/json.h"
#include "framework/data_store.h"
#include "framework/date_time_converter.h"
#include "framework/ds_identifier.h"
#include "framework/encrypt_tool.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono;
using namespace Framework;

// The fields mix integers, a float, text, a flag, a list, a map with integer keys and a date, so
// serialising one record exercises many value kinds. A new field has to be named in JSON_MEMBERS
// too, and a date field also needs its JSON_CONVERT line.
struct Entry {
    int id = 0;
    int level = 1;
    int star = 0;
    float tokenValue = 0;
    int tokenUnit = 0;
    std::string name;
    bool unlocked = false;
    std::vector<int> workers;
    std::map<int, int> counters;
    local_seconds since{};
    JSON_MEMBERS(Entry, id, level, star, tokenValue, tokenUnit, name, unlocked, workers, counters, since)
    JSON_CONVERT(since, DateTimeConverter)
};

// Every save key gets this same shape, so documents differ only in how many entries they hold.
struct Document {
    int version = 1;
    std::vector<Entry> entries;
    std::map<int, int> totals;
    JSON_MEMBERS(Document, version, entries, totals)
};

// The key is a borrowed pointer and must outlive the Save, as string literals do.
struct Save {
    const char* key;
    Document document;
};

// The game's save keys, with as many records each as a player some weeks in would have:
// about 200 KB of JSON in all.
std::vector<Save> WellPlayedGame() {
    // Keys must stay distinct, since each one names a file in the plain and synced runs and a
    // repeated key would overwrite the earlier document. The counts add up to 1200 entries over 25
    // documents.
    const std::pair<const char*, int> sizes[] = {
        {DS_Identifier::PlayerData, 160},
        {DS_Identifier::TitleData, 20},
        {DS_Identifier::CounterData, 40},
        {DS_Identifier::PlayerTimeData, 4},
        {DS_Identifier::GiftPacksData, 3},
        {DS_Identifier::BuffTimeData, 12},
        {DS_Identifier::SpvsrCountDownTime, 40},
        {DS_Identifier::UUID, 1},
        {DS_Identifier::TutorialData, 60},
        {DS_Identifier::StepData, 60},
        {DS_Identifier::BuildingData, 200},
        {DS_Identifier::IslandDevelop, 60},
        {DS_Identifier::SceneUnlockData, 30},
        {DS_Identifier::SupervisorsData, 160},
        {DS_Identifier::Rune, 9},
        {DS_Identifier::MerchantsModel, 40},
        {DS_Identifier::LiveSupervisor, 20},
        {DS_Identifier::PVE, 90},
        {DS_Identifier::PlotsData, 60},
        {DS_Identifier::TaskData, 40},
        {DS_Identifier::HideTaskData, 20},
        {DS_Identifier::SignInData, 7},
        {DS_Identifier::Egg, 4},
        {"ExtraA", 30},
        {"ExtraB", 30},
    };
    std::vector<Save> saves;
    for (auto [key, count] : sizes) {
        Document doc;
        // Every value follows from i alone, so each run saves identical data. For i = 7: id 10007,
        // level 7, star 2, locked, workers 7, 8, 9, counters 1:7 and 2:21, and a time of 00:07:07
        // (427 seconds past midnight).
        for (int i = 0; i < count; ++i) {
            Entry e;
            e.id = 10000 + i;
            e.level = i % 50;
            e.star = i % 5;
            e.tokenValue = 1234.56f + static_cast<float>(i);
            e.tokenUnit = i % 30;
            e.name = "建筑" + std::to_string(i);
            e.unlocked = i % 2 == 0;
            e.workers = {i, i + 1, i + 2};
            e.counters = {{1, i}, {2, i * 3}};
            e.since = local_days{2024y / 3 / 7} + seconds{i * 61};
            doc.entries.push_back(std::move(e));
        }
        for (int i = 0; i < 10; ++i) doc.totals[1000 + i] = i * 77;
        saves.push_back({key, std::move(doc)});
    }
    return saves;
}

// The member initialisers run before the constructor body, which needs both dir and saves.
struct Bench {
    fs::path dir = fs::temp_directory_path() / "village_bench_save";
    std::vector<Save> saves = WellPlayedGame();
    std::size_t jsonBytes = 0;
    Bench() {
        // Clears what an earlier run may have left behind if it ended before its destructor ran.
        fs::remove_all(dir);
        engine::Log::SetEcho(false, false);
        // Both paths are set before the resets and before any document is written, so later
        // lookups resolve to the bench's folders.
        engine::Paths::SetPersistentDataPath(dir);
        engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
        DataStore::Reset();
        EncryptTool::Reset();
        // Counts the plain JSON text, not the enciphered size, so that every benchmark reports
        // against the same amount of data.
        for (const auto& s : saves) jsonBytes += engine::json::Write(s.document).size();
    }
    ~Bench() { fs::remove_all(dir); }
};

// Built on the first call and destroyed at program exit, which removes the folder. Benchmarks call
// it before their timed loop to keep this setup out of the figures.
Bench& Shared() {
    static Bench bench;
    return bench;
}

// Call it after the timed loop, when the iteration count is final. With 200 KB of JSON, 10
// iterations count as 2000 KB processed.
void Figures(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Shared().jsonBytes));
    state.counters["documents"] = static_cast<double>(Shared().saves.size());
    state.counters["json_kb"] = static_cast<double>(Shared().jsonBytes) / 1024.0;
}

// What the game does on pause: every document serialised, enciphered and atomically replaced.
void BM_FullSave(benchmark::State& state) {
    auto& b = Shared();
    // One iteration covers the whole set of documents, so the reported time is per full save, not
    // per file.
    for (auto _ : state)
        for (const auto& s : b.saves) benchmark::DoNotOptimize(DataStore::Write(s.key, s.document));
    Figures(state);
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond);

void BM_FullLoad(benchmark::State& state) {
    auto& b = Shared();
    // Writes the documents first, untimed, so this benchmark also works when it is run alone.
    for (const auto& s : b.saves) DataStore::Write(s.key, s.document);
    for (auto _ : state)
        for (const auto& s : b.saves) benchmark::DoNotOptimize(DataStore::Read<Document>(s.key));
    Figures(state);
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);

// The same JSON bytes written plainly (no cipher, no temporary, no backup): the floor.
void BM_PlainJsonWrite(benchmark::State& state) {
    auto& b = Shared();
    std::vector<std::string> texts;
    // Serialised ahead of the loop, in the order of saves, so texts[i] belongs to saves[i] and
    // only the file writing is timed.
    for (const auto& s : b.saves) texts.push_back(engine::json::Write(s.document));
    for (auto _ : state)
        for (std::size_t i = 0; i < texts.size(); ++i)
            benchmark::DoNotOptimize(
                engine::file::WriteAll(b.dir / "Plain" / (std::string(b.saves[i].key) + ".json"), texts[i]));
    Figures(state);
}
BENCHMARK(BM_PlainJsonWrite)->Unit(benchmark::kMillisecond);

// Where the time of a full save goes: turning the objects into JSON text only.
void BM_SerialiseOnly(benchmark::State& state) {
    auto& b = Shared();
    // Nothing is written to disk here; subtracting this time and BM_CipherOnly's from
    // BM_FullSave's leaves roughly the cost of storing the files.
    for (auto _ : state)
        for (const auto& s : b.saves) benchmark::DoNotOptimize(engine::json::Write(s.document));
    Figures(state);
}
BENCHMARK(BM_SerialiseOnly)->Unit(benchmark::kMillisecond);

// ... and enciphering it.
void BM_CipherOnly(benchmark::State& state) {
    auto& b = Shared();
    std::vector<std::string> texts;
    // Prepared untimed, so the loop measures Encrypt alone.
    for (const auto& s : b.saves) texts.push_back(engine::json::Write(s.document));
    for (auto _ : state)
        for (const auto& t : texts) benchmark::DoNotOptimize(EncryptTool::Encrypt(t));
    Figures(state);
}
BENCHMARK(BM_CipherOnly)->Unit(benchmark::kMillisecond);

// A full save that also waits for the storage device on every file (not what the game does).
void BM_FullSaveSyncedToDevice(benchmark::State& state) {
    auto& b = Shared();
    std::vector<std::string> cipherTexts;
    // Serialising and enciphering are done before timing starts, so the loop covers only the
    // synced file replacements. Add the times of BM_SerialiseOnly and BM_CipherOnly before
    // comparing with BM_FullSave.
    for (const auto& s : b.saves) cipherTexts.push_back(EncryptTool::Encrypt(engine::json::Write(s.document)));
    for (auto _ : state)
        for (std::size_t i = 0; i < cipherTexts.size(); ++i)
            benchmark::DoNotOptimize(engine::file::ReplaceAtomically(
                b.dir / "Synced" / (std::string(b.saves[i].key) + ".dat"), cipherTexts[i], {.syncToDevice = true}));
    Figures(state);
}
BENCHMARK(BM_FullSaveSyncedToDevice)->Unit(benchmark::kMillisecond);

}  // namespace
