/*
 * Checks that UpdateFolder resolves plain relative names to files under its root and gives nothing
 * for the rest, using a real folder tree with a file and a link placed to lead outside.
 */
#include "server/update_folder.h"

#include <gtest/gtest.h>

#include "engine/io/file.h"
#include "tests/server/server_support.h"

namespace GameServer {
namespace {

TEST(UpdateFolder, ServesOnlyFilesInsideTheFolder) {
    testing::TempDir dir;
    auto root = dir.Path() / "update";
    engine::file::WriteAll(root / "ver", "1");
    engine::file::WriteAll(root / "bundles" / "ui.bundle", "x");
    engine::file::WriteAll(dir.Path() / "secret.txt", "key");
    std::filesystem::create_symlink(dir.Path() / "secret.txt", root / "link");
    UpdateFolder folder(root);

    EXPECT_EQ(folder.Resolve("ver"), std::filesystem::canonical(root / "ver"));
    EXPECT_TRUE(folder.Resolve("bundles/ui.bundle"));
    // "bundles/../ver" and "./ver" would end at a file that exists inside, yet dotted names are
    // refused as such.
    for (const char* bad : {"", "../secret.txt", "bundles/../../secret.txt", "bundles/../ver", "./ver", "/etc/passwd",
                            "bundles", "bundles/", "bundles\\ui.bundle", "link", "missing"})
        EXPECT_FALSE(folder.Resolve(bad)) << bad;
}

}  // namespace
}  // namespace GameServer
