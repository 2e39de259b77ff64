// The art pipeline's cost: the picture and sound tools as the build runs them (a clean build
// runs each once; the pictures here in one process, one recipe after another, where the build
// runs one process per recipe in parallel), and loading every atlas at start-up: the atlas
// lists, then their sheets decoded as the renderer does on first use.
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/atlas.h"
#include "engine/core/paths.h"
#include "engine/core/reset.h"

namespace {

namespace fs = std::filesystem;

void RunTool(benchmark::State& state, const std::string& command) {
    const fs::path out = fs::temp_directory_path() / "bench_art_content";
    for (auto _ : state) {
        fs::remove_all(out);
        if (std::system((command + " '" + out.string() + "' >/dev/null 2>&1").c_str()) != 0) {
            state.SkipWithError("the tool failed");
            break;
        }
    }
    fs::remove_all(out);
}

void BM_PictureToolAllRecipes(benchmark::State& state) {
    RunTool(state, std::string(VILLAGE_BIN_DIR) + "/village-pictures '" VILLAGE_SOURCE_DIR "/content/atlases'");
}
BENCHMARK(BM_PictureToolAllRecipes)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SoundToolAllClips(benchmark::State& state) {
    RunTool(state, std::string(VILLAGE_BIN_DIR) + "/village-sounds '" VILLAGE_SOURCE_DIR
                                                  "/content/audio/sounds.json' '" VILLAGE_SOURCE_DIR
                                                  "/content/Assets/GameAssets/Audio/AudioClips.json'");
}
BENCHMARK(BM_SoundToolAllClips)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

std::vector<std::string> AtlasPaths() {
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(fs::path(VILLAGE_CONTENT_DIR) / "Assets/GameAssets/Atlas"))
        if (e.path().extension() == ".json") paths.push_back("Assets/GameAssets/Atlas/" + e.path().filename().string());
    return paths;
}

void BM_LoadAllAtlasLists(benchmark::State& state) {
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    const auto paths = AtlasPaths();
    for (auto _ : state) {
        for (const auto& p : paths) benchmark::DoNotOptimize(engine::Atlases::Get(p));
        state.PauseTiming();
        engine::Resets::ResetAll();
        state.ResumeTiming();
    }
    state.counters["atlases"] = double(paths.size());
}
BENCHMARK(BM_LoadAllAtlasLists)->Unit(benchmark::kMillisecond);

void DecodeSheets(benchmark::State& state, const std::vector<std::string>& names) {
    std::vector<std::string> sheets;
    for (const auto& e : fs::directory_iterator(fs::path(VILLAGE_CONTENT_DIR) / "Assets/GameAssets/Atlas"))
        if (e.path().extension() == ".png" &&
            (names.empty() || std::find(names.begin(), names.end(), e.path().stem().string()) != names.end()))
            sheets.push_back(e.path().string());
    double pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const auto& s : sheets) {
            SDL_Surface* surface = IMG_Load(s.c_str());
            benchmark::DoNotOptimize(surface);
            if (surface) pixels += double(surface->w) * surface->h;
            SDL_FreeSurface(surface);
        }
    }
    state.counters["sheets"] = double(sheets.size());
    state.counters["Mpixels"] = pixels / 1e6;
}

// The sheets the village screen draws when the game starts: the top bar, the menu, the skin,
// the committee's ranks and the buildings.
void BM_DecodeStartScreenSheets(benchmark::State& state) {
    DecodeSheets(state, {"TopInfo", "Menu", "UI", "Committee", "Building"});
}
BENCHMARK(BM_DecodeStartScreenSheets)->Unit(benchmark::kMillisecond);

// Every sheet, as if every window had been opened once.
void BM_DecodeAllAtlasSheets(benchmark::State& state) { DecodeSheets(state, {}); }
BENCHMARK(BM_DecodeAllAtlasSheets)->Unit(benchmark::kMillisecond);

}  // namespace
