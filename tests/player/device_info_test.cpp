#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/reset.h"
#include "engine/io/file.h"
#include "framework/data_store.h"
#include "player/net/get_device_info.h"
#include "server/protocol/request_auth.h"
#include "tests/player/net_fixture.h"

namespace Game {
namespace {

using Framework::DataStore;
using Record = GetDeviceInfo::UserUniqueID;

class DeviceInfoTest : public testing::NetTest {};

TEST_F(DeviceInfoTest, TheIdIsMadeOnceSavedAndReadBackOnTheNextRun) {
    ASSERT_FALSE(DataStore::IsFileExist("UUID"));
    const std::string id = GetDeviceInfo::UUID();
    EXPECT_TRUE(GameServer::IsDeviceId(id)) << id;
    EXPECT_EQ(DataStore::Read<Record>("UUID")->uuid, id);

    // Later calls of the run use the id they know, whatever the store holds.
    DataStore::Write("UUID", Record{"00000000000000000000000000000000"});
    EXPECT_EQ(GetDeviceInfo::UUID(), id);

    // The next run reads it back.
    DataStore::Write("UUID", Record{id});
    engine::Resets::ResetAll();
    EXPECT_EQ(GetDeviceInfo::UUID(), id);
}

TEST_F(DeviceInfoTest, AStoredIdThatIsNoDeviceIdIsMadeAnew) {
    for (const char* stored : {"", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef", "not an id",
                               "0123456789abcdef0123456789abcdefg"}) {
        DataStore::Write("UUID", Record{stored});
        engine::Resets::ResetAll();
        const std::string id = GetDeviceInfo::UUID();
        EXPECT_TRUE(GameServer::IsDeviceId(id)) << stored;
        EXPECT_EQ(DataStore::Read<Record>("UUID")->uuid, id) << stored;
    }
    // An unreadable record counts as absent.
    DataStore::Write("UUID", std::string("a plain text, not a record"));
    engine::Resets::ResetAll();
    EXPECT_TRUE(GameServer::IsDeviceId(GetDeviceInfo::UUID()));
}

// The server knows the player by this id alone: like every other document it has a backup, and
// a new id is made only when no copy holds one.
TEST_F(DeviceInfoTest, ADamagedIdFileIsReadFromItsBackupAndNeverReplacedWhileACopyHoldsTheId) {
    const std::string id = GetDeviceInfo::UUID();
    const auto saving = std::filesystem::path(Framework::DS_Android().Folder());
    const auto file = saving / "UUID.dat";
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbled", [&] { engine::file::WriteAll(file, "!!not a save!!"); }},
        {"truncated", [&] { engine::file::WriteAll(file, engine::file::ReadAll(file)->substr(0, 10)); }},
        {"no id in it", [&] { DataStore::Write("UUID", Record{""}); }},
        {"null", [&] { DataStore::Impl().Write("UUID", "null"); }},
        {"gone", [&] { std::filesystem::remove(file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Resets::ResetAll();
        ASSERT_EQ(GetDeviceInfo::UUID(), id) << "the previous start left both copies";
        c.damage();
        engine::Resets::ResetAll();
        EXPECT_EQ(GetDeviceInfo::UUID(), id);
        EXPECT_EQ(DataStore::Read<Record>("UUID")->uuid, id) << "the file is back";
    }
    // With both copies damaged there is no id left to keep: a new one, and both copies set aside.
    engine::file::WriteAll(file, "@@");
    engine::file::WriteAll(saving / "UUID.dat.bak", "@@");
    engine::Resets::ResetAll();
    EXPECT_NE(GetDeviceInfo::UUID(), id);
    EXPECT_TRUE(std::filesystem::exists(saving / "UUID.dat.bad"));
}

TEST_F(DeviceInfoTest, TwoInstallationsOnOneMachineGetTwoIds) {
    EXPECT_NE(GetDeviceInfo::GetUuid(), GetDeviceInfo::GetUuid());
}

TEST_F(DeviceInfoTest, ThePhysicalAddressComesFromTheFirstInterfaceThatHasOne) {
    using If = GetDeviceInfo::NetworkInterface;
    struct Case {
        std::vector<If> interfaces;
        std::string expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"lo", "000000000000", true}, {"eth0", "A1B2C3D4E5F6", false}}, "A1B2C3D4E5F6"},
        {{{"tun0", "", false}, {"wlan0", "0A0B0C0D0E0F", false}, {"eth0", "A1B2C3D4E5F6", false}}, "0A0B0C0D0E0F"},
        {{{"en0", "", false}, {"eth0", "A1B2C3D4E5F6", false}}, ""},  // "en0" stops the walk
        {{{"lo", "000000000000", true}}, ""},
    };
    for (const auto& k : cases) EXPECT_EQ(GetDeviceInfo::PickMacAddress(k.interfaces), k.expected);
    EXPECT_EQ(GetDeviceInfo::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
}  // namespace Game
