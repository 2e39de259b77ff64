#pragma once
// The challenges' windows drawn by the software renderer, every request answered by a server, so
// no toast of a failed one covers a window's ribbon.
#include <gtest/gtest.h>

#include <optional>

#include "tests/competitions/answering_server.h"
#include "tests/competitions/challenge_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {

class ChallengeScreenTest : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        server.emplace(DataDir() / "server");
        ASSERT_TRUE(server->Started());
        screen.emplace(DataDir());
        ASSERT_TRUE(screen->Ready());
        ASSERT_TRUE(screen->Renderer().HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    }
    void TearDown() override {
        screen.reset();
        ChallengeTest::TearDown();
        server.reset();
    }

    std::optional<AnsweringServer> server;
    std::optional<test_support::HeadlessScreen> screen;
};

}  // namespace Game::testing
