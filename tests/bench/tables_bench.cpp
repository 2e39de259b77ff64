// Loading the table file (header check with MD5, every row, every key index) against the least
// any loader must do: read the same bytes and compute their MD5. Two files: the default dataset
// and a synthetic one of about 50 MB made by the table compiler.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "config/config_helper.h"
#include "engine/crypto/crypto.h"
#include "engine/io/file.h"
#include "tools/table_compiler.h"

using namespace TolvaneConfig;

namespace {

const std::string& DefaultFile() {
    static const std::string bytes =
        engine::file::ReadAll(std::string(VILLAGE_CONTENT_DIR) + "/Assets/GameAssets/ConfigDefine/Table.bytes")
            .value_or("");
    return bytes;
}

// Rows of the kinds the game has most of: items, text lines, buildings with rewards, PVE points
// with dialogue, until the file passes 50 MB.
const std::string& SyntheticFile() {
    static const std::string bytes = [] {
        TableConfig t;
        const std::string line = "家人们，今天给大家带来的是我们村的特产，库存不多了，抓紧下单！";
        for (int i = 0; i < 61500; ++i) {
            ItemDefine& item = t.Item.emplace_back();
            item.id = i + 1;
            item.description = "道具" + std::to_string(i);
            item.itemTypeID = static_cast<ItemType>(i % 16);
            item.icon = {"Assets/GameAssets/Atlas/Item.json", "icon_" + std::to_string(i)};
            LinesDefine& l = t.Lines.emplace_back();
            l.typeID = i + 1;
            l.LineType = static_cast<LinesType>(i % 20);
            l.LineEntry = line;
            l.time = 3;
            BuildingDefine& b = t.Building.emplace_back();
            b.id = i + 1;
            b.typeID = 11000 + i % 7 * 1000;
            b.buildName = "现代农庄";
            b.goldConsume = "1.35Y";
            b.gdpLimit = "20W";
            b.buildingSpine = "Assets/GameAssets/Spine/Building/pb_11003.json";
            b.rewardList = {{1002, 10}, {1001, 500}};
            PVEDefine& p = t.PVE.emplace_back();
            p.TypeID = 1 + i % 3;
            p.ID = i;
            p.PointName = "青山村" + std::to_string(i);
            p.Target = "12.5Y";
            p.Position = {1.5f, 2.5f, 0};
            p.RewardItem = {{1002, 20}, {1001, 1000}};
            p.topic_front = {{1, "来自青山村的挑战者，请多指教！"}, {0, "比比谁的GDP高！"}};
            p.names_front_ID = {3, 1};
            p.names_front = {"青山村村长", "村长"};
            p.spinePath = "Assets/GameAssets/Spine/PVE/npc_1.json";
            p.npc_head_pic = {"Assets/GameAssets/Atlas/PVE.json", "npc_head_1"};
        }
        return TableTools::WriteTableFile(t);
    }();
    return bytes;
}

void Load(const std::string& file) {
    ConfigHelper::Init(file);  // copies the bytes, as the game keeps its own copy
    benchmark::DoNotOptimize(ConfigHelper::tableConfig());
}

void ReadAndMd5(const std::string& file) {
    std::string copy = file;
    benchmark::DoNotOptimize(engine::crypto::Md5(engine::crypto::AsBytes(copy)));
}

// Mean time of `fn`; `between` runs untimed before each call (dropping the last holder: the
// game loads once and never frees its tables, so freeing is not part of loading).
template <class Fn, class Between>
double MeanSeconds(Fn fn, Between between, int reps) {
    double total = 0;
    for (int i = 0; i < reps; ++i) {
        between();
        const auto start = std::chrono::steady_clock::now();
        fn();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return total / reps;
}

void Run(benchmark::State& state, const std::string& file, bool load, int ratioReps) {
    for (auto _ : state) {
        if (load) {
            state.PauseTiming();
            ConfigHelper::Reset();
            state.ResumeTiming();
            Load(file);
        } else {
            ReadAndMd5(file);
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
    state.counters["MB"] = double(file.size()) / 1e6;
    if (load) {
        const double loadTime = MeanSeconds([&] { Load(file); }, [] { ConfigHelper::Reset(); }, ratioReps);
        const double baseTime = MeanSeconds([&] { ReadAndMd5(file); }, [] {}, ratioReps);
        state.counters["load_vs_read_md5"] = loadTime / baseTime;
    }
    ConfigHelper::Reset();
}

void BM_LoadDefaultTables(benchmark::State& s) { Run(s, DefaultFile(), true, 20); }
void BM_ReadMd5DefaultTables(benchmark::State& s) { Run(s, DefaultFile(), false, 0); }
void BM_Load50MBTables(benchmark::State& s) { Run(s, SyntheticFile(), true, 2); }
void BM_ReadMd550MBTables(benchmark::State& s) { Run(s, SyntheticFile(), false, 0); }

BENCHMARK(BM_LoadDefaultTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMd5DefaultTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load50MBTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMd550MBTables)->Unit(benchmark::kMillisecond);

}  // namespace
