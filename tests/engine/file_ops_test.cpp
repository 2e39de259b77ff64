/*
 * Runs the file helpers on real files: replacing through a temporary, moving aside, copying with
 * progress, writing lines and looking up assets. The fixture gives a test its own folder and
 * deletes it afterwards, so no files are shared between tests. The asset test also points the
 * process-wide paths into that folder and puts the old ones back at its end, because those
 * settings outlive the test.
 */
#include "engine/io/file_ops.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/file.h"
#include "engine/io/line_writer.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class FileOps : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps two runs at the same time out of each other's folder, which
        // TearDown deletes whole.
        dir_ = fs::temp_directory_path() / ("village_io_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(FileOps, ReplaceKeepsOneBackupAndLeavesNoTemporary) {
    fs::path save = dir_ / "Saving" / "PlayerData.dat";
    ASSERT_TRUE(file::ReplaceAtomically(save, "first"));
    EXPECT_FALSE(fs::exists(dir_ / "Saving" / "PlayerData.dat.bak"));
    ASSERT_TRUE(file::ReplaceAtomically(save, "second"));
    // The backup is the text this call replaces, so once "third" is in, the .bak holds "second".
    ASSERT_TRUE(file::ReplaceAtomically(save, "third", {.keepBackup = true, .syncToDevice = true}));
    EXPECT_EQ(file::ReadAll(save), "third");
    EXPECT_EQ(file::ReadAll(dir_ / "Saving" / "PlayerData.dat.bak"), "second");
    EXPECT_FALSE(fs::exists(dir_ / "Saving" / "PlayerData.dat.tmp"));

    // A temporary left by a write that died half way changes nothing.
    ASSERT_TRUE(file::WriteAll(dir_ / "Saving" / "PlayerData.dat.tmp", "trunc"));
    EXPECT_EQ(file::ReadAll(save), "third");
    // The stale .tmp is no obstacle. With keepBackup off the earlier backup is left as it was: it
    // still reads "second", not "third".
    ASSERT_TRUE(file::ReplaceAtomically(save, "fourth", {.keepBackup = false}));
    EXPECT_EQ(file::ReadAll(save), "fourth");
    EXPECT_EQ(file::ReadAll(dir_ / "Saving" / "PlayerData.dat.bak"), "second");
}

TEST_F(FileOps, ReplaceThatCannotWriteLeavesTheFileAlone) {
    fs::path save = dir_ / "a.dat";
    ASSERT_TRUE(file::WriteAll(save, "kept"));
    fs::create_directories(dir_ / "a.dat.tmp");  // the temporary cannot be created
    // The failure comes before the target is touched, so the caller gets false and still has the
    // old content.
    EXPECT_FALSE(file::ReplaceAtomically(save, "new"));
    EXPECT_EQ(file::ReadAll(save), "kept");
    EXPECT_FALSE(file::ReplaceAtomically(dir_ / "a.dat" / "inside.dat", "x"));  // folder is a file
}

TEST_F(FileOps, MoveAsideReplacesAnOlderOne) {
    ASSERT_TRUE(file::WriteAll(dir_ / "k.dat", "one"));
    ASSERT_TRUE(file::MoveAside(dir_ / "k.dat", ".bad"));
    ASSERT_TRUE(file::WriteAll(dir_ / "k.dat", "two"));
    // The suffix goes after the whole name, giving k.dat.bad. The first move has already made that
    // file, and this one overwrites it instead of failing.
    ASSERT_TRUE(file::MoveAside(dir_ / "k.dat", ".bad"));
    EXPECT_FALSE(fs::exists(dir_ / "k.dat"));
    EXPECT_EQ(file::ReadAll(dir_ / "k.dat.bad"), "two");
    EXPECT_FALSE(file::MoveAside(dir_ / "missing.dat", ".bad"));
}

TEST_F(FileOps, CopyReportsProgressUpToTheTotal) {
    // 204817 bytes is an odd length, so a copy made in even-sized pieces has to deal with a short
    // last one.
    std::string content(200 * 1024 + 17, 'x');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 31);
    ASSERT_TRUE(file::WriteAll(dir_ / "from.bin", content));
    std::vector<std::uint64_t> seen;
    ASSERT_TRUE(file::CopyWithProgress(dir_ / "from.bin", dir_ / "sub" / "to.bin",
                                       [&](std::uint64_t done, std::uint64_t total) {
                                           EXPECT_EQ(total, content.size());
                                           seen.push_back(done);
                                       }));
    EXPECT_EQ(file::ReadAll(dir_ / "sub" / "to.bin"), content);
    // Reports start at 0 and end at the total; asking for three means at least one more besides
    // those two.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 0u);
    EXPECT_EQ(seen.back(), content.size());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FALSE(file::CopyWithProgress(dir_ / "none.bin", dir_ / "to2.bin"));
}

TEST_F(FileOps, LineWriterLinesAreInTheFileAtOnce) {
    file::LineWriter writer;
    ASSERT_TRUE(writer.Open(dir_ / "Log" / "run.txt", file::LineWriter::Mode::Truncate));
    ASSERT_TRUE(writer.WriteLine("一"));
    EXPECT_EQ(file::ReadAll(dir_ / "Log" / "run.txt"), "一\n");  // still open, already on disk
    // An empty line still writes its line break, which is the blank line in the text expected
    // after the append.
    ASSERT_TRUE(writer.WriteLine(""));
    writer.Close();
    EXPECT_FALSE(writer.WriteLine("closed"));
    ASSERT_TRUE(writer.Open(dir_ / "Log" / "run.txt", file::LineWriter::Mode::Append));
    writer.WriteLine("more");
    EXPECT_EQ(file::ReadAll(dir_ / "Log" / "run.txt"), "一\n\nmore\n");
    // The writer is still open here. Open takes that without a Close, and Truncate empties the
    // file at once, before any line is written.
    ASSERT_TRUE(writer.Open(dir_ / "Log" / "run.txt", file::LineWriter::Mode::Truncate));
    EXPECT_EQ(file::ReadAll(dir_ / "Log" / "run.txt"), "");
}

TEST_F(FileOps, AssetsResolveTheUpdatedCopyFirstAndStayInsideTheContent) {
    auto oldData = Paths::PersistentDataPath();
    auto oldContent = Paths::ContentRoot();
    Paths::SetPersistentDataPath(dir_ / "data");
    Paths::SetContentRoot(dir_ / "content");
    // The literal is in two pieces because a hex escape takes in every hex digit that follows:
    // joined up, the b of "built-in" would be read as part of \xBF.
    ASSERT_TRUE(file::WriteAll(dir_ / "content/Assets/GameAssets/a.txt",
                               "\xEF\xBB\xBF"
                               "built-in"));
    ASSERT_TRUE(file::WriteAll(dir_ / "content/Assets/GameAssets/b.txt", "only built-in"));
    ASSERT_TRUE(file::WriteAll(dir_ / "data/Bundles/Assets/GameAssets/a.txt", "updated"));
    ASSERT_TRUE(file::WriteAll(dir_ / "content/Resources/Address.txt", "http://x/"));
    // Lies beside the content folder, exactly where "../secret.txt" leads, so refusing that path
    // is more than failing to find a file.
    ASSERT_TRUE(file::WriteAll(dir_ / "secret.txt", "outside"));

    EXPECT_EQ(assets::LoadText("Assets/GameAssets/a.txt"), "updated");
    EXPECT_EQ(assets::LoadText("Assets/GameAssets/b.txt"), "only built-in");
    // With the copy under Bundles gone, the same path falls back to the built-in file.
    fs::remove(dir_ / "data/Bundles/Assets/GameAssets/a.txt");
    EXPECT_EQ(assets::LoadText("Assets/GameAssets/a.txt"), "built-in");  // byte-order mark removed
    EXPECT_EQ(assets::LoadResourceText("Address"), "http://x/");
    EXPECT_FALSE(assets::LoadText("Assets/GameAssets/none.txt"));
    EXPECT_FALSE(assets::LoadText("Assets/GameAssets"));  // a folder is no asset

    Log::SetEcho(false, false);
    int errors = 0;
    // Subscribed after the lookup of none.txt, so the count covers just the refusals below. The
    // callback refers to the local errors, so it has to be unsubscribed before the test returns.
    int id = Log::SubscribeThreaded([&](const LogEntry& e) { errors += e.type == LogType::Error; });
    for (const char* bad : {"../secret.txt", "Assets/../../secret.txt", "/etc/hostname", "Assets\\..\\..\\secret.txt",
                            "C:/secret.txt", ""}) {
        EXPECT_FALSE(assets::IsContentPath(bad)) << bad;
        EXPECT_FALSE(assets::LoadText(bad)) << bad;
    }
    EXPECT_FALSE(assets::LoadResourceText("../../secret"));
    // Six paths through LoadText and one name through LoadResourceText: one error for each
    // refusal.
    EXPECT_EQ(errors, 7);
    Log::Unsubscribe(id);
    Log::SetEcho(false, true);
    Paths::SetPersistentDataPath(oldData);
    Paths::SetContentRoot(oldContent);
}

}  // namespace
}  // namespace engine
