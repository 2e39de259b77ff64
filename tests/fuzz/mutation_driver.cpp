// A plain mutation driver for the fuzz targets, for builds without libFuzzer: it reads the seeds
// named on the command line (files, or every file in a folder), then feeds the target the seeds
// and mutated copies of them (bit flips, bytes set to edge values, cuts, copied, repeated and
// removed stretches, splices of two seeds) until the time or the run count is over. It takes
// libFuzzer's spelling of the options it knows: -max_total_time=S, -runs=N, -seed=N,
// -max_len=N; others are ignored. A crash is the target's to show (abort, sanitizer, signal); the
// input that caused it is written to "crash-input" in the working folder first, so that running
// the program with that file as its only seed replays it.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes* gCurrent = nullptr;

void OnCrash(int sig) {
    if (gCurrent) {
        int fd = ::open("crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            [[maybe_unused]] auto n = ::write(fd, gCurrent->data(), gCurrent->size());
            ::close(fd);
        }
        const char note[] = "mutation driver: crash; input written to crash-input\n";
        [[maybe_unused]] auto n = ::write(2, note, sizeof note - 1);
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void AddSeed(const std::filesystem::path& path, std::vector<Bytes>& seeds) {
    std::ifstream in(path, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Mutate(Bytes& b, const std::vector<Bytes>& seeds, std::mt19937_64& rng, std::size_t maxLen) {
    auto pick = [&](std::size_t n) {
        return n == 0 ? std::size_t{0} : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    static const std::uint8_t kEdges[] = {0, 1, 0x7f, 0x80, 0xff, '[', '{', '"', '\\', '\n', '&', '=', '%', '-', '9'};
    const int steps = 1 + static_cast<int>(pick(4));
    for (int s = 0; s < steps; ++s) {
        switch (pick(7)) {
            case 0:  // flip a bit
                if (!b.empty()) b[pick(b.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
                break;
            case 1:  // set a byte to an edge value
                if (!b.empty()) b[pick(b.size())] = kEdges[pick(std::size(kEdges))];
                break;
            case 2:  // cut the end
                if (!b.empty()) b.resize(pick(b.size()));
                break;
            case 3: {  // remove a stretch
                if (b.empty()) break;
                std::size_t at = pick(b.size()), n = 1 + pick(std::min<std::size_t>(64, b.size() - at));
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
                break;
            }
            case 4: {  // repeat a stretch
                if (b.empty()) break;
                std::size_t at = pick(b.size()), n = 1 + pick(std::min<std::size_t>(64, b.size() - at));
                Bytes part(b.begin() + static_cast<std::ptrdiff_t>(at),
                           b.begin() + static_cast<std::ptrdiff_t>(at + n));
                for (std::size_t k = 1 + pick(8); k > 0; --k)
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), part.begin(), part.end());
                break;
            }
            case 5: {  // splice in a stretch of another seed
                const Bytes& other = seeds[pick(seeds.size())];
                if (other.empty()) break;
                std::size_t from = pick(other.size()), n = 1 + pick(std::min<std::size_t>(256, other.size() - from));
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)),
                         other.begin() + static_cast<std::ptrdiff_t>(from),
                         other.begin() + static_cast<std::ptrdiff_t>(from + n));
                break;
            }
            default:  // a random byte inserted
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)), static_cast<std::uint8_t>(rng()));
        }
    }
    if (b.size() > maxLen) b.resize(maxLen);
}

}  // namespace

int main(int argc, char** argv) {
    double maxSeconds = 0;
    long long runs = -1;
    std::uint64_t seed = 1;
    std::size_t maxLen = 1 << 20;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            std::string prefix = std::string(name) + "=";
            return arg.rfind(prefix, 0) == 0 ? argv[i] + prefix.size() : nullptr;
        };
        if (auto v = value("-max_total_time")) {
            maxSeconds = std::atof(v);
        } else if (auto v = value("-runs")) {
            runs = std::atoll(v);
        } else if (auto v = value("-seed")) {
            seed = std::strtoull(v, nullptr, 10);
        } else if (auto v = value("-max_len")) {
            maxLen = std::strtoull(v, nullptr, 10);
        } else if (arg.rfind("-", 0) == 0) {
            continue;
        } else if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) AddSeed(entry.path(), seeds);
        } else {
            AddSeed(arg, seeds);
        }
    }
    if (seeds.empty()) seeds.emplace_back();
    if (maxSeconds <= 0 && runs < 0) runs = 10000;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, OnCrash);

    std::mt19937_64 rng(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    long long done = 0;
    Bytes input;
    gCurrent = &input;
    for (const auto& s : seeds) {
        input = s;
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++done;
    }
    while ((runs < 0 || done < runs) && (maxSeconds <= 0 || std::chrono::steady_clock::now() < end)) {
        input = seeds[std::uniform_int_distribution<std::size_t>(0, seeds.size() - 1)(rng)];
        Mutate(input, seeds, rng, maxLen);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++done;
    }
    std::printf("mutation driver: %lld inputs, no crash\n", done);
    return 0;
}
