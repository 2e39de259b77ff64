// Requests per second and p99 latency of the once-per-day counter GET, served by the game server's
// HTTP layer over loopback, against cpp-httplib serving a static file of the same size. A short,
// bounded run: a fixed number of requests per client thread, cut off after a time limit.
// Also: how long a new request waits while 200 idle connections are open, and what the kinds
// that could grow with the players cost on databases of growing size.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "engine/io/file.h"
#include "server/charm_city/season_store.h"
#include "server/game_service.h"
#include "server/http_server.h"
#include "server/protocol/request_auth.h"
#include "server/server_settings.h"
#include "tests/server/server_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 4;
constexpr int kRequestsPerClient = 2500;
constexpr auto kTimeLimit = std::chrono::seconds(3);
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

struct LoadResult {
    double requestsPerSecond = 0;
    double p99Micros = 0;
    int failures = 0;
};

// Each client keeps one connection and sends GETs back to back.
LoadResult RunLoad(int port, const std::string& path, const std::vector<std::string>& tokens) {
    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<int> failures{0};
    auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);  // as libcurl does
            auto& mine = latencies[c];
            mine.reserve(kRequestsPerClient);
            for (int i = 0; i < kRequestsPerClient && Clock::now() - start < kTimeLimit; ++i) {
                httplib::Headers headers;
                if (!tokens.empty()) headers.emplace("token", tokens[(c * 31 + i) % tokens.size()]);
                auto t0 = Clock::now();
                auto reply = client.Get(path.c_str(), headers);
                auto t1 = Clock::now();
                if (!reply || reply->status != 200) ++failures;
                mine.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            }
        });
    }
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    LoadResult result;
    result.requestsPerSecond = static_cast<double>(all.size()) / seconds;
    result.p99Micros = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
    result.failures = failures;
    return result;
}

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("village-bench-" + std::to_string(std::random_device{}()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_CounterGetAgainstStaticFile(benchmark::State& state) {
    TempDir dir;
    auto keyText = GameServer::LoadCipherKeyText(std::string(VILLAGE_CONTENT_DIR) + "/Settings/security.json");
    if (!keyText) {
        state.SkipWithError("no cipher key in the build's content");
        return;
    }
    engine::crypto::TextCipher cipher(*keyText);
    std::string error;
    auto db = GameServer::Database::Open(dir.path / "server.db", &error);
    if (!db) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameServer::GameService service(std::move(*db), GameServer::ServerSettings{}, cipher);
    GameServer::HttpServer game(service, GameServer::UpdateFolder(dir.path));
    int gamePort = game.Bind("127.0.0.1", 0);
    std::thread gameThread([&] { game.Run(); });

    // The static file: as long as a counter reply.
    engine::file::WriteAll(dir.path / "static" / "left.json", R"({"code":1,"data":1,"msg":""})");
    httplib::Server files;
    files.set_keep_alive_max_count(100);  // the game server's connection settings
    files.set_tcp_nodelay(true);
    files.set_mount_point("/", (dir.path / "static").string());
    int filePort = files.bind_to_any_port("127.0.0.1");
    std::thread fileThread([&] { files.listen_after_bind(); });
    while (!files.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

    // Tokens made the game's way; the device's counter row exists before the run.
    std::vector<std::string> tokens;
    for (int i = 0; i < 64; ++i) tokens.push_back(GameServer::MakeRequestAuth(cipher, kDevice, "", false).token);

    LoadResult counter, file;
    for (auto _ : state) {
        counter = RunLoad(gamePort, "/api/v1/timeRecord?index=12", tokens);
        file = RunLoad(filePort, "/left.json", {});
    }
    state.counters["counter_rps"] = counter.requestsPerSecond;
    state.counters["counter_p99_us"] = counter.p99Micros;
    state.counters["static_rps"] = file.requestsPerSecond;
    state.counters["static_p99_us"] = file.p99Micros;
    state.counters["ratio"] = file.requestsPerSecond > 0 ? counter.requestsPerSecond / file.requestsPerSecond : 0;
    state.counters["failures"] = counter.failures + file.failures;

    files.stop();
    fileThread.join();
    game.Stop();
    gameThread.join();
}

BENCHMARK(BM_CounterGetAgainstStaticFile)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opens 200 connections that never send, then times one server-time GET on a new connection (the
// idle ones hold the server's workers until its keep-alive time-out).
void BM_NewRequestWith200IdleConnections(benchmark::State& state) {
    constexpr int kIdle = 200;
    TempDir dir;
    auto keyText = GameServer::LoadCipherKeyText(std::string(VILLAGE_CONTENT_DIR) + "/Settings/security.json");
    std::string error;
    auto db = GameServer::Database::Open(dir.path / "server.db", &error);
    if (!keyText || !db) {
        state.SkipWithError("no cipher key or database");
        return;
    }
    engine::crypto::TextCipher cipher(*keyText);
    GameServer::GameService service(std::move(*db), GameServer::ServerSettings{}, cipher);
    GameServer::HttpServer game(service, GameServer::UpdateFolder(dir.path));
    int port = game.Bind("127.0.0.1", 0);
    std::thread gameThread([&] { game.Run(); });
    httplib::Headers headers{{"token", GameServer::MakeRequestAuth(cipher, kDevice, "", false).token}};

    double worstMs = 0;
    int failures = 0;
    for (auto _ : state) {
        std::vector<int> idle;
        for (int i = 0; i < kIdle; ++i) {
            int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(static_cast<std::uint16_t>(port));
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ++failures;
            idle.push_back(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the server has taken them up
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(3);
        client.set_read_timeout(3);
        auto t0 = Clock::now();
        auto reply = client.Get("/api/v1/serverTime", headers);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (!reply || reply->status != 200) ++failures;
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1000.0);
        for (int fd : idle) close(fd);
    }
    state.counters["worst_answer_ms"] = worstMs;
    state.counters["failures"] = failures;
    game.Stop();
    gameThread.join();
}

BENCHMARK(BM_NewRequestWith200IdleConnections)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

// Settling a charm-city season of 10,000 participants (players and bots): the CPU time of the one
// settlement, the participants made beforehand.
void BM_SettleSeasonOf10000(benchmark::State& state) {
    constexpr int kParticipants = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        TempDir dir;
        std::string error;
        auto db = GameServer::Database::Open(dir.path / "server.db", &error);
        if (!db) {
            state.SkipWithError(error.c_str());
            return;
        }
        GameServer::SeasonStore store(*db);
        {
            auto tx = store.Begin();
            store.CreateSeason(1, 0, 1);
            for (int k = 0; k < kParticipants; ++k) {
                if (k % 2) {
                    store.AddBot(1, 1000 + k, "村长", 1, 1000, 1, k % 5000);
                } else {
                    store.SignUp(1, 100001 + k, 5000);
                    store.AddIntegral(1, 100001 + k, (k * 7919) % 6000);
                }
            }
            tx.Commit();
        }
        state.ResumeTiming();
        auto tx = store.Begin();
        store.Settle(1);
        tx.Commit();
    }
    state.counters["participants"] = kParticipants;
}

BENCHMARK(BM_SettleSeasonOf10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The leaderboard GET of a season of 10,000 participants against the counter GET, both over
// loopback through the game server's HTTP layer: p99 of each and their ratio.
void BM_RankGetAgainstCounterGet(benchmark::State& state) {
    TempDir dir;
    auto keyText = GameServer::LoadCipherKeyText(std::string(VILLAGE_CONTENT_DIR) + "/Settings/security.json");
    std::string error;
    auto db = GameServer::Database::Open(dir.path / "server.db", &error);
    if (!keyText || !db) {
        state.SkipWithError("no cipher key or database");
        return;
    }
    engine::crypto::TextCipher cipher(*keyText);
    GameServer::ServerSettings settings;
    settings.charmCity.bots = 10000;
    // A fixed moment inside a season: the bots do not move during the run.
    const std::int64_t now = settings.charmCity.anchorMs + 10LL * 3600 * 1000;
    GameServer::GameService service(std::move(*db), settings, cipher, [now] { return now; });
    GameServer::HttpServer game(service, GameServer::UpdateFolder(dir.path));
    const int port = game.Bind("127.0.0.1", 0);
    std::thread gameThread([&] { game.Run(); });
    std::vector<std::string> tokens;
    for (int i = 0; i < 64; ++i) tokens.push_back(GameServer::MakeRequestAuth(cipher, kDevice, "", false).token);
    // The first request seeds the season's bots.
    httplib::Client first("127.0.0.1", port);
    first.Get("/api/v1/charmCity/rank", httplib::Headers{{"token", tokens[0]}});

    LoadResult rank, counter;
    for (auto _ : state) {
        rank = RunLoad(port, "/api/v1/charmCity/rank", tokens);
        counter = RunLoad(port, "/api/v1/timeRecord?index=12", tokens);
    }
    state.counters["rank_p99_us"] = rank.p99Micros;
    state.counters["counter_p99_us"] = counter.p99Micros;
    state.counters["p99_ratio"] = counter.p99Micros > 0 ? rank.p99Micros / counter.p99Micros : 0;
    state.counters["failures"] = rank.failures + counter.failures;
    game.Stop();
    gameThread.join();
}

BENCHMARK(BM_RankGetAgainstCounterGet)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// The kinds whose cost could grow with the players, against GET serverTime, on databases of 1,000,
// 10,000 and 100,000 accounts, all of them signed up for the running season with an integral of 0
// (as at a season's start, when every place is a tie). One database serves both measures:
// - in-process, the handler's CPU per request on the handling thread (mean and p99, µs);
// - through the village-server executable over loopback, 8 connections sending back to back: the
//   server process's whole CPU per request (HTTP, tokens and logging included) against GET
//   serverTime's, and the latency's median and p99 as the clients saw it.
// VILLAGE_BENCH_SERVER_CPUS=LIST (as taskset takes it, "0-3,8") keeps the server on those cores and
// the clients on the others, so the figures do not depend on how the scheduler mixes them.
constexpr int kLoadClients = 8;
constexpr int kCpuRequests = 400;
constexpr int kHttpRequestsPerClient = 400;
constexpr int kDevices = 64;

std::string DeviceOf(int k) {
    char id[33];
    std::snprintf(id, sizeof id, "%032x", k + 1);
    return id;
}

struct Kind {
    const char* name;
    const char* method;
    std::string target;
    std::string body;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"serverTime", "GET", "serverTime", ""}, {"user", "POST", "user", "gdp=123456789"},
        {"selfData", "GET", "selfData", ""},     {"playerData", "GET", "playerData", ""},
        {"rank", "GET", "charmCity/rank", ""},   {"heartBeat", "POST", "heartBeat", ""},
    };
    return kinds;
}

GameServer::Request Signed(const engine::crypto::TextCipher& cipher, const Kind& kind, const std::string& device) {
    GameServer::Request r;
    r.method = kind.method;
    r.target = kind.target;
    r.body = kind.body;
    const bool signs = r.method != std::string("GET");
    auto auth = GameServer::MakeRequestAuth(cipher, device, r.body, signs);
    r.token = auth.token;
    r.sign = auth.sign;
    r.hasSign = signs;
    r.contentType = signs ? "application/x-www-form-urlencoded" : "application/json";
    return r;
}

void Fill(GameServer::Database& db, int accounts, std::int64_t season) {
    std::mt19937 random(7);
    db.Execute("BEGIN");
    for (int k = 0; k < accounts; ++k) {
        const std::string gdp = std::to_string(random() % 1000000000ULL + 1);
        db.Execute("INSERT INTO accounts(device_id, gdp, created_ms, last_seen_ms) VALUES(?1, ?2, 0, 0)",
                   {DeviceOf(k), gdp});
    }
    db.Execute(
        "INSERT INTO charm_participants(season_id, user_id, is_bot, gdp) SELECT ?1, user_id, 0, 1000 FROM accounts",
        {season});
    db.Execute("COMMIT");
}

double Percentile99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The CPU time of every thread of a process, in µs to the nanosecond (the scheduler's own count;
// /proc/PID/stat counts in 10 ms ticks). The server's worker threads live as long as it does.
double ProcessCpuMicros(pid_t pid) {
    double ns = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream file(task.path() / "schedstat");
        double onCpu = 0;
        if (file >> onCpu) ns += onCpu;
    }
    return ns / 1e3;
}

// A taskset-style list of cores ("0-3,8"); empty when there is none or it does not read.
std::optional<cpu_set_t> CoreList(const char* text) {
    if (!text || !*text) return std::nullopt;
    cpu_set_t set;
    CPU_ZERO(&set);
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        int first = -1, last = -1;
        if (std::sscanf(part.c_str(), "%d-%d", &first, &last) == 1) last = first;
        if (first < 0 || last < first || last >= CPU_SETSIZE) return std::nullopt;
        for (int c = first; c <= last; ++c) CPU_SET(c, &set);
    }
    return set;
}

// A database of `accounts` in `data`, season 1 running for the last 10 hours of the real clock
// (the executable keeps its own clock), and the settings that say so.
struct KindsDatabase {
    TempDir dir;
    fs::path data = dir.path / "data";
    std::int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::optional<GameServer::ServerSettings> settings;

    bool Make(int accounts, std::string* error) {
        fs::create_directories(data);
        const auto made = GameServer::LoadOrCreateSettings(data, error);
        if (!made) return false;
        auto json = nlohmann::json::parse(engine::file::ReadAll(data / GameServer::kSettingsFileName).value_or("{}"));
        json["charmCity"]["anchorMs"] =
            nowMs - std::int64_t{made->charmCity.seasonDays} * 24 * 3600 * 1000 - 10LL * 3600 * 1000;
        engine::file::WriteAll(data / GameServer::kSettingsFileName, json.dump());
        settings = GameServer::LoadOrCreateSettings(data, error);
        auto db = Open(error);
        if (!settings || !db) return false;
        Fill(*db, accounts, 1);
        return true;
    }
    std::optional<GameServer::Database> Open(std::string* error) const {
        return GameServer::Database::Open(data / "village-server.db", error);
    }
};

// Each kind's handler CPU in-process: counters "<kind>_handler_us" and "<kind>_handler_p99_us".
bool MeasureHandlers(benchmark::State& state, const KindsDatabase& base, const engine::crypto::TextCipher& cipher,
                     int accounts) {
    std::string error;
    auto db = base.Open(&error);
    if (!db) {
        state.SkipWithError(error.c_str());
        return false;
    }
    const std::int64_t now = base.nowMs;
    GameServer::GameService service(std::move(*db), *base.settings, cipher, [now] { return now; });
    const auto device = [&](int i) { return DeviceOf((i % kDevices) * (accounts / kDevices)); };
    // Each device's first requests settle the caller in; what the server keeps beside its tables
    // is built at each kind's first use.
    for (int d = 0; d < kDevices; ++d)
        for (const Kind& kind : Kinds()) service.Handle(Signed(cipher, kind, device(d)));
    for (const Kind& kind : Kinds()) {
        std::vector<double> cpu;
        for (int i = 0; i < kCpuRequests; ++i) {
            const GameServer::Request request = Signed(cipher, kind, device(i));
            const double t0 = ThreadCpuMicros();
            const GameServer::Response reply = service.Handle(request);
            cpu.push_back(ThreadCpuMicros() - t0);
            if (reply.status != 200) {
                state.SkipWithError((std::string(kind.name) + " failed in-process").c_str());
                return false;
            }
        }
        double sum = 0;
        for (double c : cpu) sum += c;
        state.counters[std::string(kind.name) + "_handler_us"] = sum / static_cast<double>(cpu.size());
        state.counters[std::string(kind.name) + "_handler_p99_us"] = Percentile99(cpu);
    }
    return true;
}

// What 8 connections sending one kind back to back saw: the latencies, sorted, and the failures.
struct EightConnections {
    std::vector<double> latencies;
    int failures = 0;
    double P50() const { return latencies.empty() ? 0 : latencies[latencies.size() / 2]; }
    double P99() const { return Percentile99(latencies); }
};

EightConnections SendFromEight(int port, const engine::crypto::TextCipher& cipher, const Kind& kind, int accounts) {
    std::vector<std::vector<double>> latencies(kLoadClients);
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kLoadClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int i = 0; i < kHttpRequestsPerClient; ++i) {
                const int device = (c * kHttpRequestsPerClient + i) % kDevices;
                const auto t0 = Clock::now();
                const auto r = Signed(cipher, kind, DeviceOf(device * (accounts / kDevices)));
                httplib::Headers headers{{"token", r.token}};
                if (r.hasSign) headers.emplace("sign", r.sign);
                const std::string path = "/api/v1/" + r.target;
                auto reply = r.method == "GET" ? client.Get(path.c_str(), headers)
                                               : client.Post(path.c_str(), headers, r.body, r.contentType.c_str());
                if (!reply || reply->status != 200) ++failures;
                latencies[c].push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            }
        });
    }
    for (auto& t : clients) t.join();
    EightConnections out;
    for (auto& l : latencies) out.latencies.insert(out.latencies.end(), l.begin(), l.end());
    std::sort(out.latencies.begin(), out.latencies.end());
    out.failures = failures;
    return out;
}

// The latency the machine itself gives the same clients: httplib answering a fixed reply with the
// game server's connection settings, no tokens, lock or database ("floor_p50_us", "floor_p99_us").
void MeasureFloor(benchmark::State& state, const engine::crypto::TextCipher& cipher, int accounts,
                  const std::optional<cpu_set_t>& serverCores, const cpu_set_t& clientCores) {
    httplib::Server floor;
    floor.set_keep_alive_max_count(100);
    floor.set_tcp_nodelay(true);
    floor.Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"code":1,"msg":""})", "application/json");
    });
    const int port = floor.bind_to_any_port("127.0.0.1");
    if (serverCores) sched_setaffinity(0, sizeof *serverCores, &*serverCores);
    std::thread serving([&] { floor.listen_after_bind(); });
    sched_setaffinity(0, sizeof clientCores, &clientCores);
    while (!floor.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto seen = SendFromEight(port, cipher, Kinds()[0], accounts);
    state.counters["floor_p50_us"] = seen.P50();
    state.counters["floor_p99_us"] = seen.P99();
    floor.stop();
    serving.join();
}

// Each kind through the executable: "<kind>_server_cpu_us", "<kind>_vs_time", "<kind>_p50_us",
// "<kind>_p99_us" (and "<kind>_failures" when any failed).
bool MeasureExecutable(benchmark::State& state, const KindsDatabase& base, const engine::crypto::TextCipher& cipher,
                       int accounts) {
    const auto serverCores = CoreList(std::getenv("VILLAGE_BENCH_SERVER_CPUS"));
    cpu_set_t mine;
    sched_getaffinity(0, sizeof mine, &mine);
    // A child process and threads take the cores of the thread that starts them; the clients
    // start from this thread.
    cpu_set_t clientCores = mine;
    if (serverCores) {
        CPU_XOR(&clientCores, &mine, &*serverCores);
        CPU_AND(&clientCores, &clientCores, &mine);
        if (!CPU_COUNT(&clientCores)) clientCores = mine;
        sched_setaffinity(0, sizeof *serverCores, &*serverCores);
    }
    GameServer::testing::ServerProcess server(base.data, base.dir.path);
    sched_setaffinity(0, sizeof clientCores, &clientCores);
    if (!server.Started()) {
        sched_setaffinity(0, sizeof mine, &mine);
        state.SkipWithError("village-server did not start");
        return false;
    }
    {
        // As in-process: each device's first requests, and the first use of each kind.
        httplib::Client client("127.0.0.1", server.Port());
        for (int d = 0; d < kDevices; ++d)
            for (const Kind& kind : Kinds()) {
                const auto r = Signed(cipher, kind, DeviceOf(d * (accounts / kDevices)));
                httplib::Headers headers{{"token", r.token}};
                if (r.hasSign) headers.emplace("sign", r.sign);
                const std::string path = "/api/v1/" + r.target;
                if (r.method == "GET")
                    client.Get(path.c_str(), headers);
                else
                    client.Post(path.c_str(), headers, r.body, r.contentType.c_str());
            }
    }
    std::map<std::string, double> cpu;
    for (const Kind& kind : Kinds()) {
        const double cpu0 = ProcessCpuMicros(server.Pid());
        const auto seen = SendFromEight(server.Port(), cipher, kind, accounts);
        cpu[kind.name] = (ProcessCpuMicros(server.Pid()) - cpu0) / static_cast<double>(seen.latencies.size());
        state.counters[std::string(kind.name) + "_p50_us"] = seen.P50();
        state.counters[std::string(kind.name) + "_p99_us"] = seen.P99();
        state.counters[std::string(kind.name) + "_server_cpu_us"] = cpu[kind.name];
        if (seen.failures) state.counters[std::string(kind.name) + "_failures"] = seen.failures;
    }
    server.Stop();
    MeasureFloor(state, cipher, accounts, serverCores, clientCores);
    sched_setaffinity(0, sizeof mine, &mine);
    for (const Kind& kind : Kinds())
        state.counters[std::string(kind.name) + "_vs_time"] =
            cpu["serverTime"] > 0 ? cpu[kind.name] / cpu["serverTime"] : 0;
    return true;
}

void BM_KindsAtSize(benchmark::State& state) {
    const int accounts = static_cast<int>(state.range(0));
    auto keyText = GameServer::LoadCipherKeyText(std::string(VILLAGE_CONTENT_DIR) + "/Settings/security.json");
    if (!keyText) {
        state.SkipWithError("no cipher key in the build's content");
        return;
    }
    const engine::crypto::TextCipher cipher(*keyText);
    KindsDatabase base;
    std::string error;
    if (!base.Make(accounts, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!MeasureHandlers(state, base, cipher, accounts)) return;
        if (!MeasureExecutable(state, base, cipher, accounts)) return;
    }
}

BENCHMARK(BM_KindsAtSize)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
