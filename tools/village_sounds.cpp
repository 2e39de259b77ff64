// village-sounds: synthesises every clip of the audio clip list into the build's content.
//   village-sounds RECIPE_FILE CLIP_LIST CONTENT_FOLDER
// The clip list gives each clip's asset path and length; the recipe file gives, by the clip's
// file name, how it sounds. Every listed clip needs a recipe. Clips are written in parallel.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tools/audio/synth.h"
#include "tools/audio/vorbis_file.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: village-sounds RECIPE_FILE CLIP_LIST CONTENT_FOLDER\n");
        return 2;
    }
    auto load = [](const char* path) {
        std::ifstream in(path, std::ios::binary);
        return nlohmann::json::parse(in, nullptr, false);
    };
    const nlohmann::json recipes = load(argv[1]), list = load(argv[2]);
    if (!recipes.is_object() || !list.is_object()) {
        std::fprintf(stderr, "village-sounds: %s or %s is not a JSON object\n", argv[1], argv[2]);
        return 1;
    }
    const int rate = recipes.value("rate", 22050);
    const float quality = recipes.value("quality", 0.2f);
    const nlohmann::json clips = recipes.value("clips", nlohmann::json::object());
    struct Job {
        std::string path, name;
        double seconds;
    };
    std::vector<Job> jobs;
    for (const auto& [path, seconds] : list.items()) {
        const std::string name = path.substr(path.find_last_of('/') + 1, path.rfind('.') - path.find_last_of('/') - 1);
        jobs.push_back({path, name, seconds.get<double>()});
    }
    // The longest first, so the music loops do not end up alone at the end.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.seconds > b.seconds; });
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    int failures = 0;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            const Job& job = jobs[i];
            std::string error;
            if (!clips.contains(job.name)) {
                error = "no recipe for " + job.name;
            } else {
                auto samples = sound::Synthesise(clips[job.name], job.seconds, rate, error);
                if (!samples.empty())
                    sound::WriteVorbis(std::string(argv[3]) + "/" + job.path, samples, rate, quality, error);
            }
            if (!error.empty()) {
                std::lock_guard<std::mutex> hold(lock);
                std::fprintf(stderr, "village-sounds: %s: %s\n", job.path.c_str(), error.c_str());
                ++failures;
            }
        }
    };
    std::vector<std::thread> threads;
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    for (unsigned k = 0; k < n; ++k) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    return failures ? 1 : 0;
}
