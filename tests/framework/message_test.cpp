#include "framework/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "tests/support/headless_fixture.h"

namespace Framework {
namespace {

class MessageTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Message::Subscribe([this](const RemindMessage& m, Message::Change change) {
            heard_.push_back((change == Message::Change::Shown ? "+" : "-") + m.content + "@" +
                             std::to_string(engine::Time::FrameCount()));
        });
    }
    std::vector<std::string> heard_;
};

// Three toasts within one second: each fades on its own clock and vanishes 5 s after its push.
TEST_F(MessageTest, ToastsFadeIndependentlyAndVanishAfterTheirOwnTime) {
    StepFrames(1);
    Message::Push("a");
    StepFrames(12);
    Message::Push("b");
    Message::Push("b");  // the same text twice is two toasts
    StepFrames(15);
    Message::Push("c");
    ASSERT_EQ(Message::Visible().size(), 4u);

    const auto& first = Message::Visible().front();
    EXPECT_FLOAT_EQ(first.Alpha(first.pushTime), 1.0f);
    EXPECT_FLOAT_EQ(first.Alpha(first.pushTime + 2.5f), 1.0f - 0.9f * 0.25f);  // slow at first
    EXPECT_NEAR(first.Alpha(first.pushTime + 4.99f), 0.1f, 0.01f);             // fast at the end
    EXPECT_FLOAT_EQ(first.Alpha(first.pushTime + 9.0f), 0.1f);

    StepSeconds(6);
    EXPECT_TRUE(Message::Visible().empty());
    // Pushed at frames 1, 13, 13 and 28; 150 frames (5 s) later each goes.
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"+a@1", "+b@13", "+b@13", "+c@28", "-a@151", "-b@163", "-b@163", "-c@178"}));
}

TEST_F(MessageTest, NoLimitAndGameTimeDrivesTheFade) {
    for (int i = 0; i < 12; ++i) Message::Push("t" + std::to_string(i));
    EXPECT_EQ(Message::Visible().size(), 12u);

    // In the background game time stands still, and so do the toasts.
    engine::Time::SetPaused(true);
    StepSeconds(10);
    EXPECT_EQ(Message::Visible().size(), 12u);
    engine::Time::SetPaused(false);

    Message::SetVanishTime(1.0f);
    Message::Push("short");
    StepSeconds(1.1);
    ASSERT_EQ(Message::Visible().size(), 12u);
    EXPECT_EQ(Message::Visible().back().content, "t11");
    StepSeconds(5);
    EXPECT_TRUE(Message::Visible().empty());
}

}  // namespace
}  // namespace Framework
