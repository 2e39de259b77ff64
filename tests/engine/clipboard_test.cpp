// The clipboard the game copies to: in memory until the host plugs in its platform's, and back
// to memory when the engine resets.
#include "engine/render/clipboard.h"

#include <gtest/gtest.h>

#include "engine/core/reset.h"

namespace engine {
namespace {

// A platform clipboard that counts what reaches it.
class CountingClipboard final : public Clipboard {
public:
    explicit CountingClipboard(int& sets) : sets_(sets) {}
    void SetText(const std::string& text) override {
        ++sets_;
        text_ = text;
    }
    std::string Text() const override { return text_; }

private:
    int& sets_;
    std::string text_;
};

TEST(Clipboard, KeepsTheTextWhereverItGoes) {
    Resets::ResetAll();
    EXPECT_EQ(Clipboard::Current().Text(), "");
    Clipboard::Current().SetText("100001");
    EXPECT_EQ(Clipboard::Current().Text(), "100001");

    int sets = 0;
    Clipboard::Use(std::make_unique<CountingClipboard>(sets));
    EXPECT_EQ(Clipboard::Current().Text(), "");  // the platform's own, not the memory's
    Clipboard::Current().SetText("村长 100002");
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(Clipboard::Current().Text(), "村长 100002");

    Clipboard::Use(nullptr);
    Clipboard::Current().SetText("x");
    EXPECT_EQ(sets, 1);
    Resets::ResetAll();
    EXPECT_EQ(Clipboard::Current().Text(), "");
}

}  // namespace
}  // namespace engine
