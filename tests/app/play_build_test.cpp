// The README's run command builds the player's build: the set-up it configures must leave the
// debug panel out and optimise, while the developer build keeps the panel and the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/file.h"
#include "tests/server/server_support.h"

namespace {

struct Configured {
    std::string cache;     // CMakeCache.txt
    std::string commands;  // compile_commands.json and the sources each unity batch includes
};

Configured Configure(const std::string& flavour, const std::filesystem::path& dir) {
    const std::string command = std::string(VILLAGE_SOURCE_DIR) + "/scripts/configure.sh " + flavour + " '" +
                                dir.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Configured configured{engine::file::ReadAll(dir / "CMakeCache.txt").value_or(""),
                          engine::file::ReadAll(dir / "compile_commands.json").value_or("")};
    // A unity build compiles batches that include the real sources; the batches name them.
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, error))
        if (entry.path().parent_path().filename() == "Unity")
            configured.commands += engine::file::ReadAll(entry.path()).value_or("");
    return configured;
}

TEST(PlayBuild, ThePlayersBuildIsOptimisedWithoutTheDebugPanelOrTests) {
    GameServer::testing::TempDir dir;
    const Configured play = Configure("play", dir.Path() / "play");
    ASSERT_FALSE(play.commands.empty());
    EXPECT_NE(play.cache.find("CMAKE_BUILD_TYPE:STRING=Release"), std::string::npos);
    EXPECT_NE(play.cache.find("VILLAGE_DEBUG_PANEL:BOOL=OFF"), std::string::npos);
    EXPECT_EQ(play.commands.find("VILLAGE_DEBUG_PANEL"), std::string::npos);  // no code sees the panel's switch
    EXPECT_EQ(play.commands.find("player/gm/"), std::string::npos);           // nor compiles the panel
    EXPECT_EQ(play.commands.find("/tests/"), std::string::npos);
    EXPECT_NE(play.commands.find("app/main.cpp"), std::string::npos);
    EXPECT_NE(play.commands.find("-O3 -DNDEBUG"), std::string::npos);

    // The same checks see the panel in the developer build.
    const Configured dev = Configure("dev", dir.Path() / "dev");
    EXPECT_NE(dev.cache.find("VILLAGE_DEBUG_PANEL:BOOL=ON"), std::string::npos);
    EXPECT_NE(dev.commands.find("player/gm/gm_button.cpp"), std::string::npos);
    EXPECT_NE(dev.commands.find("-DVILLAGE_DEBUG_PANEL=1"), std::string::npos);
    EXPECT_NE(dev.commands.find("/tests/"), std::string::npos);
}

// A player's build folder left with an old cache that asked for the panel gets it removed again.
TEST(PlayBuild, ConfiguringThePlayersBuildAgainOverridesAnOldCache) {
    GameServer::testing::TempDir dir;
    const std::string command = "cmake -S '" + std::string(VILLAGE_SOURCE_DIR) + "' -B '" +
                                (dir.Path() / "play").string() +
                                "' -G Ninja -DVILLAGE_DEBUG_PANEL=ON -DVILLAGE_BUILD_TESTS=OFF >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Configured play = Configure("play", dir.Path() / "play");
    EXPECT_NE(play.cache.find("VILLAGE_DEBUG_PANEL:BOOL=OFF"), std::string::npos);
    EXPECT_EQ(play.commands.find("player/gm/"), std::string::npos);
}

}  // namespace
