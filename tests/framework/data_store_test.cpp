/*
 * Runs the save store against real files in a scratch folder: documents go in as objects or JSON
 * text, land under Saving as encrypted Base64, and come back as objects. The tests write through
 * DataStore, then damage, replace or move files behind its back with engine::file, and look at
 * what the next read returns, which files lie beside the save and what was logged. VillageSave is
 * the sample document and Played() its filled-in value. The cipher key and the content root are
 * shared static state, which some tests change on purpose. The last tests cover the device tokens,
 * random strings and JSON assets.
 */
#include "framework/data_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <vector>

#include "engine/crypto/crypto.h"
#include "engine/io/file.h"
#include "engine/json/json.h"
#include "framework/date_time_converter.h"
#include "framework/ds_identifier.h"
#include "framework/encrypt_tool.h"
#include "framework/json_util.h"
#include "scratch_env.h"

namespace Framework {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono;

struct Building {
    int id = 0;
    int level = 1;
    JSON_MEMBERS(Building, id, level)
};

// The defaults are deliberately not empty, so a document that lacks a member can be seen to leave
// the default in place. notSaved is left out of JSON_MEMBERS and so must not turn up in the exact
// JSON text that the format test expects.
struct VillageSave {
    std::string name = "新村";
    int gold = 200;
    std::vector<Building> buildings;
    std::map<int, int> items{{1001, 0}};
    local_seconds lastLeave{};
    int notSaved = 3;
    JSON_MEMBERS(VillageSave, name, gold, buildings, items, lastLeave)
    JSON_CONVERT(lastLeave, DateTimeConverter)

    bool operator==(const VillageSave& o) const {
        // Buildings count by number alone here; their ids and levels are pinned by the exact JSON
        // text in the format test.
        return name == o.name && gold == o.gold && items == o.items && lastLeave == o.lastLeave &&
               buildings.size() == o.buildings.size();
    }
};

class SaveStore : public testing::ScratchEnv {
protected:
    // Keeps only the first 16-byte cipher block, which holds the random prefix. That block
    // decrypts, but its last character is a letter or digit, 0x30 or above, while a padding byte
    // lies between 1 and 16, so no valid padding ends it. The argument must be valid Base64, as
    // the decoded result is used unchecked.
    static std::string CutAtFirstBlock(const std::string& encoded) {
        auto bytes = *engine::crypto::Base64Decode(encoded);
        bytes.resize(16);
        return engine::crypto::Base64Encode(bytes);
    }
    fs::path SaveFile(const std::string& key) const { return Data() / "Saving" / (key + ".dat"); }

    // Each saved member differs from its default, so one that is lost on the way shows up in the
    // comparison.
    static VillageSave Played() {
        VillageSave v;
        v.name = "桃源村";
        v.gold = 123456;
        v.buildings = {{10001, 3}, {10002, 5}};
        v.items = {{1001, 9}, {1002, 40}};
        // Single-digit month, day, hour, minute and second show that the converter pads with
        // zeros: 2024-03-07 09:05:03.
        v.lastLeave = local_days{2024y / 3 / 7} + 9h + 5min + 3s;
        return v;
    }

    // The key and IV as the openssl tool takes them, from the same setting the game reads.
    static std::pair<std::string, std::string> KeyAndIvHex() {
        auto setting =
            engine::json::Parse(*engine::file::ReadAll(fs::path(VILLAGE_CONTENT_DIR) / "Settings/security.json"));
        auto key = *engine::crypto::Base64Decode((*setting)["cipherKey"].get<std::string>());
        // One setting gives both values: the IV is the first 16 bytes of the key. As hex, AES-256
        // takes 64 digits of key and 32 of IV.
        return {engine::crypto::ToHex(key), engine::crypto::ToHex(std::span(key).first(16))};
    }

    // Runs openssl; nothing when the tool is not there.
    static std::optional<std::string> Openssl(const std::string& args) {
        std::string command = "openssl enc -aes-256-cbc " + args + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return std::nullopt;
        std::string out;
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
        // popen starts a shell, which succeeds even without the tool, so a missing openssl shows
        // only here as a non-zero exit status.
        if (pclose(pipe) != 0) return std::nullopt;
        return out;
    }
};

TEST_F(SaveStore, AFileIsBase64OfTheCipherOfAPrefixAndCompactJson) {
    ASSERT_TRUE(DataStore::Write(DS_Identifier::BuildingData, Played()));
    const std::string json =
        R"({"name":"桃源村","gold":123456,"buildings":[{"id":10001,"level":3},{"id":10002,"level":5}],)"
        R"("items":{"1001":9,"1002":40},"lastLeave":"2024-03-07 09:05:03"})";
    auto text = engine::file::ReadAll(SaveFile("BuildingData"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(std::regex_match(*text, std::regex("[A-Za-z0-9+/]+={0,2}")));  // no line break, no BOM

    auto [key, iv] = KeyAndIvHex();
    // With -a and -A openssl takes its Base64 as one unbroken line, which is the form the store
    // writes.
    auto plain = Openssl("-d -a -A -K " + key + " -iv " + iv + " -in " + SaveFile("BuildingData").string());
    if (!plain) GTEST_SKIP() << "openssl not available";
    // The cipher's padding is already gone here, so the length is exactly the 16 prefix characters
    // plus the JSON.
    ASSERT_EQ(plain->size(), 16 + json.size());
    EXPECT_TRUE(std::regex_match(plain->substr(0, 16), std::regex("[a-z0-9]{16}")));
    EXPECT_EQ(plain->substr(16), json);

    // And a file made by the tool reads back.
    fs::path plainFile = dir_ / "plain.txt";
    // Sixteen known characters take the place of the random prefix; the reader has to drop them
    // and parse what follows.
    ASSERT_TRUE(engine::file::WriteAll(plainFile, "0123456789abcdef" + json));
    auto made = Openssl("-a -A -K " + key + " -iv " + iv + " -in " + plainFile.string());
    ASSERT_TRUE(made);
    // The text goes under another key than the one it was first written to. Nothing in the file
    // names its key, so it still reads back.
    ASSERT_TRUE(engine::file::WriteAll(SaveFile("PlayerData"), *made));
    auto back = DataStore::Read<VillageSave>(DS_Identifier::PlayerData);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Played());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveStore, TwoWritesDifferAndBothReadBackEqual) {
    ASSERT_TRUE(DataStore::Write("A", Played()));
    ASSERT_TRUE(DataStore::Write("B", Played()));
    // Key and IV are the same for both writes, so the random prefix alone makes the files differ.
    // CBC chains the blocks, so a different first block changes the ones after it too.
    EXPECT_NE(engine::file::ReadAll(SaveFile("A")), engine::file::ReadAll(SaveFile("B")));
    EXPECT_EQ(DataStore::Read<VillageSave>("A"), Played());
    EXPECT_EQ(DataStore::Read<VillageSave>("B"), Played());
    EXPECT_TRUE(DataStore::IsFileExist("A"));
    EXPECT_FALSE(DataStore::IsFileExist("C"));
}

TEST_F(SaveStore, MissingKeysAndEmptyDocuments) {
    EXPECT_FALSE(DataStore::Read<VillageSave>(DS_Identifier::TaskData));
    EXPECT_FALSE(fs::exists(Data() / "Saving"));  // reading creates no folder
    EXPECT_TRUE(Errors().empty());

    // Writing the file directly skips the store, so the document can be one that no VillageSave
    // would produce: an object without any members.
    engine::file::WriteAll(SaveFile("Empty"), EncryptTool::Encrypt("{}"));
    auto fresh = DataStore::Read<VillageSave>("Empty");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(*fresh, VillageSave{});
    EXPECT_EQ(fresh->items, (std::map<int, int>{{1001, 0}}));
}

TEST_F(SaveStore, AnUnreadableFileGivesNothingOneErrorAndIsKeptAside) {
    // Ten characters of JSON after the 16-character prefix make 26 bytes, padded to 32, or 44
    // characters of Base64. Half of that is 22, which is no whole number of four-character groups.
    std::string good = EncryptTool::Encrypt(R"({"gold":5})");
    struct Case {
        const char* what;
        std::string content;
    };
    // The cases break different stages of a read, from the Base64 down to the type of a member.
    // Their order matters, because the checks after the loop pick an error by its index.
    const Case cases[] = {
        {"not Base64", "!!!not base64!!!"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut at a block", CutAtFirstBlock(good)},
        {"not JSON", EncryptTool::Encrypt(R"({"gold":)")},
        {"wrong type", EncryptTool::Encrypt(R"({"gold":"many"})")},
        {"shorter than the prefix",
         engine::crypto::Base64Encode(*engine::crypto::AesCbcEncrypt(engine::crypto::AsBytes(std::string(32, 'k')),
                                                                     engine::crypto::AsBytes(std::string(16, 'k')),
                                                                     engine::crypto::AsBytes("short")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is placed without a store write, so no backup exists and the read has nothing
        // to fall back to. The key is the same in each pass, so a newer bad copy has to replace
        // the one from the pass before.
        ASSERT_TRUE(engine::file::WriteAll(SaveFile("PlayerData"), c.content));
        auto before = Errors().size();
        EXPECT_FALSE(DataStore::Read<VillageSave>("PlayerData"));
        ASSERT_EQ(Errors().size(), before + 1);
        EXPECT_NE(Errors().back().find("PlayerData"), std::string::npos);
        EXPECT_FALSE(fs::exists(SaveFile("PlayerData")));
        EXPECT_EQ(engine::file::ReadAll(Data() / "Saving" / "PlayerData.dat.bad"), c.content);
    }
    // Each case logs exactly one error, so index 4 belongs to the fifth case, where gold holds a
    // string. The message has to name the member as well as the failure.
    EXPECT_NE(Errors()[4].find("Json Deserialization exception:"), std::string::npos);
    EXPECT_NE(Errors()[4].find("gold: expected an integer"), std::string::npos);

    // The owner starts from its defaults and saves; the bad copy stays for the player.
    ASSERT_TRUE(DataStore::Write("PlayerData", VillageSave{}));
    EXPECT_EQ(DataStore::Read<VillageSave>("PlayerData"), VillageSave{});
    EXPECT_TRUE(fs::exists(Data() / "Saving" / "PlayerData.dat.bad"));
}

TEST_F(SaveStore, AWriteKeepsThePreviousFileAsBackup) {
    ASSERT_TRUE(DataStore::Write("PlayerData", VillageSave{}));
    auto first = engine::file::ReadAll(SaveFile("PlayerData"));
    ASSERT_TRUE(DataStore::Write("PlayerData", Played()));
    // Compared as raw text: encrypting the old document again would give it a new prefix, so
    // equality shows that the earlier file itself was kept.
    EXPECT_EQ(engine::file::ReadAll(Data() / "Saving" / "PlayerData.dat.bak"), first);
    EXPECT_FALSE(fs::exists(Data() / "Saving" / "PlayerData.dat.tmp"));
    EXPECT_EQ(DataStore::Read<VillageSave>("PlayerData"), Played());
}

TEST_F(SaveStore, WithoutAUsableKeySettingNothingIsOverwritten) {
    ASSERT_TRUE(DataStore::Write("PlayerData", Played()));
    auto saved = engine::file::ReadAll(SaveFile("PlayerData"));
    // The first write has already used the key. The reset makes the tool look for its setting
    // again, this time under a content root that has none.
    EncryptTool::Reset();
    engine::Paths::SetContentRoot(dir_ / "no-content");
    EXPECT_FALSE(DataStore::Write("PlayerData", VillageSave{}));
    EXPECT_EQ(engine::file::ReadAll(SaveFile("PlayerData")), saved);
    EXPECT_EQ(EncryptTool::Encrypt("x"), "");
    EXPECT_FALSE(EncryptTool::Decrypt(*saved));
    auto errors = Errors();
    ASSERT_GE(errors.size(), 2u);
    EXPECT_NE(errors[0].find("cipher key"), std::string::npos);
    // The write, the encryption and the decryption above all need the key, yet its absence is
    // reported a single time.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("cipher key") != std::string::npos; }),
              1);  // said once
}

TEST_F(SaveStore, WithoutAUsableKeySettingNothingIsReadOrMoved) {
    ASSERT_TRUE(DataStore::Write("UUID", Played()));
    auto saved = engine::file::ReadAll(SaveFile("UUID"));
    EncryptTool::Reset();
    engine::Paths::SetContentRoot(dir_ / "no-content");
    EXPECT_FALSE(EncryptTool::KeyUsable());
    // With no key the store cannot tell a good file from a damaged one, so it must return nothing
    // and leave the file where it is. Moving it to .bad would take away a save that is readable
    // once the key is back.
    EXPECT_FALSE(DataStore::Read<VillageSave>("UUID"));
    EXPECT_EQ(engine::file::ReadAll(SaveFile("UUID")), saved);
    EXPECT_FALSE(fs::exists(Data() / "Saving" / "UUID.dat.bad"));
}

// The backup stands in for an unusable file, and survives the saves that follow.
TEST_F(SaveStore, AnUnusableFileFallsBackToTheBackupWhichTheNextSavesKeep) {
    VillageSave older = Played();
    older.gold = 777;
    ASSERT_TRUE(DataStore::Write("PlayerData", older));
    // This second write turns the document with 777 gold into the backup.
    ASSERT_TRUE(DataStore::Write("PlayerData", Played()));
    const auto backup = engine::file::ReadAll(Data() / "Saving" / "PlayerData.dat.bak");
    // The cipher is valid and only the JSON inside is cut short, so the failure comes at the
    // parsing stage.
    ASSERT_TRUE(engine::file::WriteAll(SaveFile("PlayerData"), EncryptTool::Encrypt(R"({"gold":)")));

    EXPECT_EQ(DataStore::Read<VillageSave>("PlayerData"), older);
    EXPECT_TRUE(fs::exists(Data() / "Saving" / "PlayerData.dat.bad"));
    VillageSave next = older;
    next.gold = 778;
    ASSERT_TRUE(DataStore::Write("PlayerData", next));
    // The damaged file was moved aside, so the save just made found no current file to turn into a
    // backup, and the copy with 777 gold stayed.
    EXPECT_EQ(engine::file::ReadAll(Data() / "Saving" / "PlayerData.dat.bak"), backup);
    ASSERT_TRUE(DataStore::Write("PlayerData", next));
    EXPECT_EQ(DataStore::Read<VillageSave>("PlayerData"), next);

    // Neither copy usable: both are kept aside and the owner starts fresh.
    ASSERT_TRUE(engine::file::WriteAll(SaveFile("TitleData"), "@@"));
    // This one decrypts and parses, but an array is no VillageSave, so the backup is refused as
    // well and gets its own .bad name.
    ASSERT_TRUE(engine::file::WriteAll(Data() / "Saving" / "TitleData.dat.bak", EncryptTool::Encrypt("[1]")));
    EXPECT_FALSE(DataStore::Read<VillageSave>("TitleData"));
    EXPECT_EQ(engine::file::ReadAll(Data() / "Saving" / "TitleData.dat.bad"), "@@");
    EXPECT_TRUE(fs::exists(Data() / "Saving" / "TitleData.dat.bak.bad"));
    ASSERT_TRUE(DataStore::Write("TitleData", VillageSave{}));
    // Both old files were moved aside before this write, so there was nothing left to keep as a
    // backup.
    EXPECT_FALSE(fs::exists(Data() / "Saving" / "TitleData.dat.bak"));
}

// A well-formed cipher of "null" is no save of ours: the backup is read rather than an empty
// village started from it.
TEST_F(SaveStore, ADocumentHoldingNullFallsBackToTheBackup) {
    ASSERT_TRUE(DataStore::Write("BuildingData", Played()));
    // Impl() takes the document as text, so the store encrypts "null" like any save, and the
    // village written before it becomes the backup.
    ASSERT_TRUE(DataStore::Impl().Write("BuildingData", "null"));
    EXPECT_EQ(DataStore::Read<VillageSave>("BuildingData"), Played());
    EXPECT_TRUE(fs::exists(Data() / "Saving" / "BuildingData.dat.bad"));
}

// A save step lands whole. Stopped before any file operation of its commit, as a kill there would
// stop it, every document read at the next start comes from the same step: the previous one
// until the step's journal is in place, this one from then on.
TEST_F(SaveStore, ASaveStepLandsWholeWhereverItIsStopped) {
    const std::vector<std::string> keys = {"PlayerData", "BuildingData", "CounterData"};
    const fs::path saving = Data() / "Saving";
    auto saveStep = [&](int gold) {
        // The step stays open while this object lives. Leaving the lambda ends it, and that is
        // when the documents land; until then a read must already see the staged values. A failed
        // ASSERT leaves only the lambda, not the test.
        DataStore::Step step;
        for (const auto& key : keys) {
            VillageSave v;
            v.gold = gold;
            ASSERT_TRUE(DataStore::Write(key, v));
            EXPECT_EQ(DataStore::Read<VillageSave>(key)->gold, gold) << "read back before it lands";
        }
    };
    bool finished = false;
    // Each pass stops the commit one file operation later, until a pass runs through without being
    // stopped. The limit of 20 ends the loop if that never happens, and the check after it then
    // fails.
    for (int stopAt = 0; !finished && stopAt < 20; ++stopAt) {
        SCOPED_TRACE(stopAt);
        // The folder and the store both start afresh, so the previous pass leaves neither files
        // nor staged data behind.
        fs::remove_all(saving);
        DataStore::Reset();
        saveStep(1);
        int boundary = 0;
        auto store = std::make_unique<DS_File>(saving.string());
        // The hook is asked before each file operation and answers true on call number stopAt,
        // counting from 0. With stopAt 2 the first two operations run and the third does not. It
        // refers to the local counter, so this store must be replaced before the pass ends, as the
        // Reset below does.
        store->SetStopHook([&] { return boundary++ == stopAt; });
        DataStore::Reset(std::move(store));
        saveStep(2);
        // A commit of N operations asks N times. At stopAt N the counter ends at N and no call was
        // told to stop, so the step ran to its end.
        finished = boundary <= stopAt;

        // With three keys, stops 0 to 3 come before the journal is in place and must read as gold
        // 1; from stop 4 on the journal is there and the step has to be completed, giving gold 2.
        DataStore::Reset();  // the next start
        // Staging the three and writing the journal are the first four operations.
        const int expected = stopAt < static_cast<int>(keys.size()) + 1 && !finished ? 1 : 2;
        for (const auto& key : keys) {
            auto read = DataStore::Read<VillageSave>(key);
            ASSERT_TRUE(read) << key;
            EXPECT_EQ(read->gold, expected) << key;
        }
        // Checked after the reads, by which time the staged files and the journal must be gone,
        // whether the step was completed or dropped.
        for (const auto& entry : fs::directory_iterator(saving)) {
            const auto name = entry.path().filename().string();
            EXPECT_TRUE(name.ends_with(".dat") || name.ends_with(".dat.bak")) << name << " left behind";
        }
        EXPECT_TRUE(Errors().empty());
    }
    EXPECT_TRUE(finished);
    // The step's documents keep the previous step as their backups, as single writes do.
    EXPECT_EQ(DataStore::Read<VillageSave>("PlayerData")->gold, 2);
    // A file that is simply absent, not only a damaged one, also makes the read turn to the
    // backup.
    fs::remove(saving / "PlayerData.dat");
    EXPECT_EQ(DataStore::Read<VillageSave>("PlayerData")->gold, 1);
}

// Whatever sits under a save's name, the read neither crashes nor blocks; the entry is moved
// aside and the backup read in its place.
TEST_F(SaveStore, OnlyRegularFilesOfBoundedSizeAreRead) {
    const fs::path saving = Data() / "Saving";
    struct Case {
        const char* key;
        std::function<void(const fs::path&)> make;
    };
    // Opening a pipe that has no writer would block the read for good, and the huge file is one
    // byte over the limit, so the type and size have to be checked before any content is read.
    const Case cases[] = {
        {"Folder", [](const fs::path& p) { fs::create_directories(p / "inner"); }},
        {"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"Huge", [](const fs::path& p) { engine::file::WriteAll(p, std::string(DS_File::kMaxSaveBytes + 1, 'A')); }},
        {"LinkToFolder", [&saving](const fs::path& p) { fs::create_directory_symlink(saving, p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(DataStore::Write(c.key, Played()));
        // The good save becomes the backup by renaming, which also frees the name for the odd
        // entry.
        fs::rename(SaveFile(c.key), saving / (std::string(c.key) + ".dat.bak"));
        c.make(SaveFile(c.key));
        auto before = Errors().size();
        EXPECT_EQ(DataStore::Read<VillageSave>(c.key), Played());
        EXPECT_EQ(Errors().size(), before + 1);
        // symlink_status looks at the entry itself. A plain exists would follow the link to the
        // folder and say nothing about the link.
        EXPECT_FALSE(fs::exists(fs::symlink_status(SaveFile(c.key))));
        EXPECT_TRUE(fs::exists(fs::symlink_status(saving / (std::string(c.key) + ".dat.bad"))));
    }
}

TEST_F(SaveStore, CounterTokensMustNameThisDeviceAndIndex) {
    EncryptTool::SetDeviceIdSource([] { return std::string("0123456789abcdef0123456789abcdef"); });
    // The token's text is the 32-character device id followed directly by the index, here 12.
    std::string token = EncryptTool::EncryptToken("0123456789abcdef0123456789abcdef12");
    EXPECT_TRUE(EncryptTool::AesDecrypt(token, 12));
    // Index 1 is the beginning of 12, so this fails only if the index is compared whole.
    EXPECT_FALSE(EncryptTool::AesDecrypt(token, 1));
    EXPECT_FALSE(EncryptTool::AesDecrypt(EncryptTool::EncryptToken("ffffffffffffffffffffffffffffffff12"), 12));
    EXPECT_FALSE(EncryptTool::AesDecrypt("", 12));
    EXPECT_FALSE(EncryptTool::AesDecrypt("@@@", 12));
    EncryptTool::SetDeviceIdSource({});
    // Without a device id source even the token accepted above is refused.
    EXPECT_FALSE(EncryptTool::AesDecrypt(token, 12));
}

TEST_F(SaveStore, RandomStringsUseTheAlphabet) {
    auto a = EncryptTool::RandomStringGenerator::GetRandomStringByLength(64);
    auto b = EncryptTool::RandomStringGenerator::GetRandomStringByLength(64);
    EXPECT_TRUE(std::regex_match(a, std::regex("[a-z0-9]{64}")));
    EXPECT_NE(a, b);  // no repeats within the same millisecond
    EXPECT_EQ(EncryptTool::RandomStringGenerator::GetRandomStringByLength(0), "");
}

TEST_F(SaveStore, JsonTextAssetsAndTheirFailures) {
    engine::Paths::SetContentRoot(dir_ / "content");
    // The content folder does not exist yet, so WriteAll has to create the folders on the way.
    engine::file::WriteAll(dir_ / "content/Assets/GameAssets/UIConfig/UIConfig.json",
                           R"({"UIMenu":"Assets/UI/Menu.json"})");
    engine::file::WriteAll(dir_ / "content/Assets/GameAssets/Empty.json", "");
    auto map = JsonUtil::ReadJsonFileToDictionary("Assets/GameAssets/UIConfig/UIConfig.json");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->at("UIMenu"), "Assets/UI/Menu.json");
    EXPECT_FALSE(JsonUtil::ReadJsonFileToDictionary("Assets/GameAssets/Empty.json"));
    EXPECT_FALSE(JsonUtil::Editor_ReadJsonFileByPath<VillageSave>((dir_ / "none.json").string()));
    // The successful read logs nothing and the two failures log one error each, in the order of
    // the calls.
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("json串为空 请检查 jsonPath:Assets/GameAssets/Empty.json"), std::string::npos);
    EXPECT_NE(Errors()[1].find("读取的json文件不存在 path:"), std::string::npos);
}

}  // namespace
}  // namespace Framework
