// The screenshot tests' headless screen: attached only while it lives, and its pictures saved where
// the keep variables say.
#include "tests/support/headless_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ui/ui_host.h"
#include "tests/support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;
using HeadlessScreenTest = test_support::HeadlessTest;

TEST_F(HeadlessScreenTest, DrawsWhileItLivesAndDetachesWhenItGoes) {
    {
        test_support::HeadlessScreen screen(DataDir());
        ASSERT_TRUE(screen.Ready());
        StepFrames(2);
        EXPECT_EQ(engine::UiHost::RenderedFrames(), 1);  // the second frame shows nothing new
        EXPECT_EQ(engine::UiHost::StillFrames(), 1);
    }
    StepFrames(2);
    EXPECT_EQ(engine::UiHost::RenderedFrames(), 0);  // nothing left attached to draw with
}

TEST_F(HeadlessScreenTest, SavesWhereTheKeepVariablesSay) {
    const struct Case {
        const char* what;
        const char* general;  // VILLAGE_KEEP_SCREENSHOT, or unset
        const char* own;      // the test's own keep variable, or unset
        bool passOwn;
        fs::path want;
    } cases[] = {
        {"nothing set", nullptr, nullptr, false, DataDir() / "menu.png"},
        {"the general variable", "kept", nullptr, false, DataDir() / "kept.menu.png"},
        {"the test's own variable", "kept", "own.png", true, DataDir() / "own.png"},
        {"the own variable unset", "kept", nullptr, true, DataDir() / "menu.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = [&](const char* name, const char* file) {
            if (file)
                setenv(name, (DataDir() / file).c_str(), 1);
            else
                unsetenv(name);
        };
        set("VILLAGE_KEEP_SCREENSHOT", c.general);
        set("VILLAGE_KEEP_TEST_OWN_SCREENSHOT", c.own);
        fs::remove(c.want);
        test_support::HeadlessScreen screen(DataDir());
        ASSERT_TRUE(screen.Ready());
        const test_support::Screenshot shot =
            screen.Shoot("menu", c.passOwn ? "VILLAGE_KEEP_TEST_OWN_SCREENSHOT" : nullptr);
        EXPECT_TRUE(fs::exists(c.want));
        ASSERT_TRUE(shot.Loaded());
        EXPECT_EQ(shot.W(), 720);  // the null platform's screen
    }
    unsetenv("VILLAGE_KEEP_SCREENSHOT");
    unsetenv("VILLAGE_KEEP_TEST_OWN_SCREENSHOT");
}

}  // namespace
