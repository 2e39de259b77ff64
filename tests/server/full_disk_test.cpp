// A full disk under the server: every write that cannot land answers its JSON error, and the
// server goes on answering once there is room again. The disk is "filled" by a file layer under
// SQLite that refuses every write while the test says so.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <string>

#include "engine/json/json.h"
#include "server/reply.h"
#include "tests/server/charm_city_fixture.h"

namespace GameServer::testing {
namespace {

std::atomic<bool> gDiskFull{false};

// The default file layer with writes refused while gDiskFull is set. Files opened through it keep
// the real file's state right behind the wrapper.
struct FullFile {
    sqlite3_file base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
FullFile* Of(sqlite3_file* f) { return reinterpret_cast<FullFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f)->Real(); }
const sqlite3_io_methods* RealMethods(sqlite3_file* f) { return Real(f)->pMethods; }

int Close(sqlite3_file* f) { return RealMethods(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return RealMethods(f)->xRead(Real(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    if (gDiskFull) return SQLITE_FULL;
    return RealMethods(f)->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealMethods(f)->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return RealMethods(f)->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f)->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return RealMethods(f)->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealMethods(f)->xUnlock(Real(f), level); }
int CheckLock(sqlite3_file* f, int* out) { return RealMethods(f)->xCheckReservedLock(Real(f), out); }
int Control(sqlite3_file* f, int op, void* arg) { return RealMethods(f)->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealMethods(f)->xSectorSize(Real(f)); }
int Characteristics(sqlite3_file* f) { return RealMethods(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return RealMethods(f)->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealMethods(f)->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealMethods(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return RealMethods(f)->xShmUnmap(Real(f), remove); }

const sqlite3_io_methods kFullMethods = {
    2,          Close,           Read,   Write,   Truncate,   Sync,     FileSize, Lock,   Unlock, CheckLock, Control,
    SectorSize, Characteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr,  nullptr};

sqlite3_vfs gFullVfs;

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    f->pMethods = nullptr;
    int rc = real->xOpen(real, name, Real(f), flags, outFlags);
    if (rc == SQLITE_OK && Real(f)->pMethods) f->pMethods = &kFullMethods;
    return rc;
}

// Installs the layer as the default for the connections the test opens, and takes it away after.
class FullDiskTest : public CharmCityTest {
protected:
    void SetUp() override {
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        gFullVfs = *real;
        gFullVfs.zName = "village-full-disk";
        gFullVfs.szOsFile = static_cast<int>(sizeof(FullFile)) + real->szOsFile;
        gFullVfs.pAppData = real;
        gFullVfs.xOpen = Open;
        ASSERT_EQ(sqlite3_vfs_register(&gFullVfs, 1), SQLITE_OK);
    }
    void TearDown() override {
        gDiskFull = false;
        service_.reset();
        sqlite3_vfs_unregister(&gFullVfs);
    }
};

TEST_F(FullDiskTest, EveryDomainAnswersAFailedWriteWithItsErrorAndTheServerGoesOn) {
    CharmCitySettings rules;
    rules.botAttackHours = 100000;
    Start(rules);
    SignUp(kAlice, 5000);
    SignUp(kBob, 5000);
    const auto bot = WeakerBots(kAlice, 5000).front();
    const engine::net::FormFields duel = {{"gdp", "5000"}, {"recipient_id", std::to_string(bot)}};

    struct Case {
        const char* what;
        std::function<Response()> send;
    };
    const Case cases[] = {
        {"a duel (several statements under one transaction)", [&] { return Post("charmCity/pk", duel); }},
        {"a season sign-up",
         [&] {
             return Post("charmCity/apply", {{"gdp", "6000"}}, kBob);
         }},
        {"a challenge refill", [&] { return Put("charmCity/addChallenge", "\"\""); }},
        {"the anchor", [&] { return Put("uploadSupervisor", R"({"avatar_id":3})"); }},
        {"an ad statistic",
         [&] {
             return Post("statistics/ads/1", {{"gdp", "0"}});
         }},
    };
    gDiskFull = true;
    for (const auto& c : cases) {
        const auto reply = c.send();
        EXPECT_EQ(reply.status, 500) << c.what << ": " << reply.body;
        auto body = nlohmann::json::parse(reply.body, nullptr, false);
        EXPECT_TRUE(body.is_object() && body.value("error", "").starts_with(kServerFault))
            << c.what << ": " << reply.body;
    }
    // Room again: the same server takes the duel that failed.
    gDiskFull = false;
    EXPECT_EQ(Duel(kAlice, 5000, bot)["count"], 1);
}

TEST_F(FullDiskTest, AReadIsAnsweredWhenOnlyTheLastSeenBookkeepingCannotBeWritten) {
    Start(CharmCitySettings{});
    SignUp(kAlice, 5000);
    gDiskFull = true;
    // More than a minute on: the account's last-seen write is due with the next request.
    now_ += 2 * kMinute;
    for (const char* read : {"serverTime", "charmCity/state", "charmCity/rank"}) {
        const auto reply = Get(read);
        EXPECT_EQ(reply.status, 200) << read << ": " << reply.body;
        EXPECT_EQ(Code(reply), 1) << read << ": " << reply.body;
    }
    // A write still answers its error.
    EXPECT_EQ(Put("charmCity/addChallenge", "\"\"").status, 500);
}

}  // namespace
}  // namespace GameServer::testing
