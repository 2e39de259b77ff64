/*
 * Checks how the desktop window is sized and how SDL's events become the engine's own. The sizing
 * test calls a plain function and needs no window; the others open one on SDL's dummy video
 * driver. They mostly hand-build SDL events and pass them through Feed to Translate, which
 * remembers the press, the pause and the quit between events, so the order within a list decides
 * what comes out.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/sdl/sdl_renderer.h"

namespace engine::sdl {
namespace {

TEST(SdlPlatform, WindowFitsTheScreenAtNineBySixteen) {
    struct Case {
        SizeF usable, window;
    };
    // The deciding side gets 92% of the usable space and the other follows at 9:16, rounded to
    // whole pixels. For 1040 high: 956.8 gives 957, and 956.8 x 9 / 16 = 538.2 gives 538. For 600
    // wide: 552, and 552 x 16 / 9 = 981.3 gives 981. The result never grows past 720 x 1280.
    const Case cases[] = {
        {{3840, 2100}, {720, 1280}},  // room enough: the reference size
        {{1920, 1040}, {538, 957}},   // a common desktop: the height decides
        {{600, 2000}, {552, 981}},    // a tall narrow screen: the width decides
        {{0, 0}, {720, 1280}},        // no display size known
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlPlatform::FitWindow(c.usable), c.window) << c.usable.w << "x" << c.usable.h;
}

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before Create, because SDL picks its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform_ = SdlPlatform::Create("test");
        ASSERT_TRUE(platform_);
        platform_->PollEvents();  // what the window's opening reported
    }

    // Calls Translate directly, past SDL's queue. One input may add no event, one or several, so
    // results cannot be matched to inputs by index.
    std::vector<PlatformEvent> Feed(std::initializer_list<SDL_Event> events) {
        std::vector<PlatformEvent> out;
        for (const SDL_Event& e : events) platform_->Translate(e, out);
        return out;
    }

    static SDL_Event Window(SDL_WindowEventID id, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.data1 = a;
        e.window.data2 = b;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position must go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button;
        }
        return e;
    }

    std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(SdlPlatformTest, OpensAWindowWithTheWholeOfItSafe) {
    SizeF size = platform_->WindowSize();
    EXPECT_GT(size.w, 0);
    // The size depends on the display, so only the shape is checked, with room for whole-pixel
    // rounding.
    EXPECT_NEAR(size.w / size.h, 720.0 / 1280.0, 0.01);
    EXPECT_EQ(platform_->SafeArea(), (RectF{0, 0, size.w, size.h}));

    auto renderer = SdlRenderer::CreateForWindow(platform_->Window());
    ASSERT_TRUE(renderer);
    DrawList list;
    list.FillRect({0, 0, 10, 10}, {255, 0, 0, 255});
    renderer->BeginFrame(static_cast<int>(size.w), static_cast<int>(size.h), Color::White());
    renderer->Draw(list);
    renderer->EndFrame();
    // The frame stays readable after it was shown.
    std::string path =
        (std::filesystem::temp_directory_path() / ("sdl_window_" + std::to_string(::getpid()) + ".png")).string();
    // The process id in the name keeps test processes that run side by side off each other's file.
    EXPECT_TRUE(renderer->SaveScreenshot(path));
    std::filesystem::remove(path);
}

TEST_F(SdlPlatformTest, TheMouseActsAsATouch) {
    auto events = Feed({
        Mouse(SDL_MOUSEMOTION, 5, 5),  // hovering: no touch
        Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 15, 25),
        Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),  // other buttons are not touches
        Mouse(SDL_MOUSEBUTTONUP, 16, 26), Mouse(SDL_MOUSEMOTION, 30, 30),
        Mouse(SDL_MOUSEBUTTONUP, 30, 30),  // no press to end
    });
    // Seven inputs leave three events: motion counts only between press and release, and the right
    // button neither adds a touch nor ends the one in progress.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PlatformEventType::PointerDown);
    EXPECT_EQ(events[1].type, PlatformEventType::PointerMove);
    EXPECT_EQ(events[2].type, PlatformEventType::PointerUp);
    EXPECT_EQ(events[1].pointer, 0);
    EXPECT_EQ(events[1].x, 15);
    EXPECT_EQ(events[1].y, 25);
}

TEST_F(SdlPlatformTest, MinimiseRestoreFocusResizeAndClose) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto events = Feed({
        Window(SDL_WINDOWEVENT_MINIMIZED),
        Window(SDL_WINDOWEVENT_HIDDEN),  // the same trip to the background
        Window(SDL_WINDOWEVENT_RESTORED),
        Window(SDL_WINDOWEVENT_RESTORED),  // un-maximising is no resume
        Mouse(SDL_MOUSEBUTTONDOWN, 10, 10),
        Window(SDL_WINDOWEVENT_FOCUS_LOST),  // ends the press it took away
        Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 700),
        Window(SDL_WINDOWEVENT_CLOSE),
        quit,  // one quit for one close
    });
    using T = PlatformEventType;
    std::vector<std::pair<T, bool>> got;
    for (const auto& e : events) got.emplace_back(e.type, e.on);
    // Ten inputs give eight events: HIDDEN, the second RESTORED and the final quit add nothing,
    // while losing focus adds two, with the release ahead of the focus change. For Pause, on is
    // true when going to the background and false when coming back.
    std::vector<std::pair<T, bool>> expected{{T::Pause, true},      {T::Pause, false}, {T::PointerDown, false},
                                             {T::PointerUp, false}, {T::Focus, false}, {T::Focus, true},
                                             {T::Resize, false},    {T::Quit, true}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(events[6].x, 400);
    EXPECT_EQ(events[6].y, 700);
}

TEST_F(SdlPlatformTest, TypedTextAndEditingKeys) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "村");
    auto key = [](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        return e;
    };
    // The letter key gives no event, since characters arrive as SDL_TEXTINPUT; passing on both
    // would enter a letter twice.
    auto events = Feed({text, key(SDLK_BACKSPACE), key(SDLK_a), key(SDLK_RETURN)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PlatformEventType::TextInput);
    EXPECT_EQ(events[0].text, "村");
    EXPECT_EQ(events[1].type, PlatformEventType::KeyBackspace);
    EXPECT_EQ(events[2].type, PlatformEventType::KeySubmit);
}

}  // namespace
}  // namespace engine::sdl
