#include "engine/sdl/sdl_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tests/support/png_picture.h"

namespace engine::sdl {
namespace {

constexpr Color kClear{240, 230, 200, 255};
constexpr Color kRed{220, 30, 30, 255};
constexpr Color kBlue{30, 60, 200, 255};

// A PNG read back into RGBA pixels.
using Picture = test_support::PngPicture;

bool Dark(Color c) { return c.r < 110 && c.g < 110 && c.b < 110; }

SpriteRef Sprite(std::string atlas, std::string sprite) {
    SpriteRef ref;
    ref.atlas = std::move(atlas);
    ref.sprite = std::move(sprite);
    return ref;
}

SpriteRef File(std::string path) {
    SpriteRef ref;
    ref.path = std::move(path);
    return ref;
}

ImageCommand Image(SpriteRef sprite, RectF dest, Color tint = Color::White(), std::optional<RectF> source = {},
                   bool gray = false) {
    ImageCommand image;
    image.sprite = std::move(sprite);
    image.dest = dest;
    image.tint = tint;
    image.source = source;
    image.gray = gray;
    return image;
}

TextCommand Text(std::string text, RectF rect, int size, Color color = Color::Black(), bool rich = false) {
    TextCommand t;
    t.text = std::move(text);
    t.rect = rect;
    t.fontSize = size;
    t.color = color;
    t.richText = rich;
    return t;
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        dir_ =
            std::filesystem::temp_directory_path() / ("sdl_renderer_test_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        renderer_ = SdlRenderer::CreateHeadless();
        ASSERT_TRUE(renderer_);
        ASSERT_TRUE(renderer_->HasFont()) << "the Chinese font of fonts-wqy-microhei is required";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Draws one frame of `list` and reads its screenshot back.
    std::unique_ptr<Picture> Render(const DrawList& list, int w = 360, int h = 640) {
        renderer_->BeginFrame(w, h, kClear);
        renderer_->Draw(list);
        renderer_->EndFrame();
        std::string path = (dir_ / "frame.png").string();
        EXPECT_TRUE(renderer_->SaveScreenshot(path));
        auto picture = std::make_unique<Picture>(path);
        EXPECT_TRUE(picture->Loaded());
        return picture;
    }

    // A small PNG: left half red, right half blue.
    std::string WritePng() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        auto* p = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                Color c = x < 2 ? kRed : kBlue;
                std::uint8_t* px = p + y * s->pitch + x * 4;
                px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
            }
        std::string path = (dir_ / "two.png").string();
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }

    std::filesystem::path dir_;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(SdlRendererTest, RectPlaceholderAndChineseTextLandWhereDrawn) {
    const RectF rect{20, 20, 120, 80};
    const RectF sprite{200, 20, 100, 100};
    const RectF textBox{40, 300, 280, 90};
    DrawList list;
    list.FillRect(rect, kRed);
    list.Image(Image(Sprite("Common", "no_such_sprite"), sprite, kBlue));
    list.Text(Text("村委会", textBox, 64));
    auto shot = Render(list);
    ASSERT_EQ(shot->W(), 360);
    ASSERT_EQ(shot->H(), 640);

    EXPECT_EQ(shot->At(80, 60), kRed);
    EXPECT_EQ(shot->At(250, 70), kBlue);
    int dark = 0, minX = 360, maxX = 0;
    for (int y = 0; y < shot->H(); ++y)
        for (int x = 0; x < shot->W(); ++x) {
            Color c = shot->At(x, y);
            if (textBox.Contains(x, y)) {
                if (Dark(c)) ++dark, minX = std::min(minX, x), maxX = std::max(maxX, x);
            } else if (!rect.Contains(x, y) && !sprite.Contains(x, y)) {
                ASSERT_EQ(c, kClear) << "at " << x << "," << y;
            }
        }
    EXPECT_GT(dark, 500);
    EXPECT_LT(minX, 60);          // the first character starts at the left edge
    EXPECT_GT(maxX - minX, 150);  // and three of them span about 3 x 64 pixels
}

TEST_F(SdlRendererTest, ClipsNestAndAnEmptyClipDrawsNothing) {
    DrawList list;
    list.PushClip({0, 0, 100, 100});
    list.FillRect({50, 50, 100, 100}, kRed);
    list.PushClip({80, 0, 100, 300});  // the overlap is x 80..100, y 0..100
    list.FillRect({0, 0, 360, 640}, kBlue);
    list.PopClip();
    list.PopClip();
    list.PushClip({200, 200, 0, 50});
    list.FillRect({0, 0, 360, 640}, kBlue);
    list.Text(Text("村", {200, 200, 100, 100}, 40));
    list.PopClip();
    list.PopClip();                     // unmatched: ignored
    list.PushClip({300, 300, 10, 10});  // left open: does not reach the next list
    DrawList next;
    next.FillRect({300, 500, 20, 20}, kRed);
    renderer_->BeginFrame(360, 640, kClear);
    renderer_->Draw(list);
    renderer_->Draw(next);
    renderer_->EndFrame();
    std::string path = (dir_ / "clip.png").string();
    ASSERT_TRUE(renderer_->SaveScreenshot(path));
    Picture shot(path);

    EXPECT_EQ(shot.At(60, 60), kRed);
    EXPECT_EQ(shot.At(90, 50), kBlue);
    EXPECT_EQ(shot.At(120, 60), kClear);
    EXPECT_EQ(shot.At(90, 120), kClear);
    EXPECT_EQ(shot.At(210, 210), kClear);
    EXPECT_EQ(shot.At(250, 250), kClear);
    EXPECT_EQ(shot.At(310, 510), kRed);
}

TEST_F(SdlRendererTest, PicturesAreCutTintedAndGrayed) {
    std::string png = WritePng();
    renderer_->SetSpriteResolver([&](const SpriteRef& ref, SpriteImage& image) {
        if (ref.atlas != "Common" || ref.sprite != "blue") return false;
        image = {png, RectF{2, 0, 2, 2}};  // the right half of the file
        return true;
    });
    DrawList list;
    list.Image(Image(File(png), {0, 0, 80, 40}));
    list.Image(Image(Sprite("Common", "blue"), {0, 100, 40, 40}));
    list.Image(Image(File(png), {100, 0, 40, 40}, Color::White(), RectF{0, 0, 2, 2}, true));
    // Blue through a green tint: only its green stays.
    list.Image(Image(File(png), {200, 0, 40, 40}, {0, 255, 0, 255}, RectF{2, 0, 2, 2}));
    list.Image(Image(File((dir_ / "missing.png").string()), {0, 200, 40, 40}, kRed));
    auto shot = Render(list);

    EXPECT_EQ(shot->At(10, 20), kRed);
    EXPECT_EQ(shot->At(70, 20), kBlue);
    EXPECT_EQ(shot->At(20, 120), kBlue);
    Color gray = shot->At(120, 20);
    EXPECT_EQ(gray.r, gray.g);
    EXPECT_EQ(gray.g, gray.b);
    EXPECT_NEAR(gray.r, (220 * 77 + 30 * 150 + 30 * 29) >> 8, 1);
    EXPECT_EQ(shot->At(220, 20), (Color{0, 60, 0, 255}));
    EXPECT_EQ(shot->At(20, 220), kRed);  // an unreadable file draws the placeholder
}

// Turned, slanted and cut pictures land where their corners say, in their own colours.
TEST_F(SdlRendererTest, TurnedPicturesLandOnTheirCorners) {
    std::string png = WritePng();  // left half red, right half blue
    DrawList list;
    // A quarter turn clockwise about its centre (140, 120): the red half goes to the top.
    list.TransformedImage(RotatedImage(Image(File(png), {100, 100, 80, 40}), 90, {140, 120}));
    // A missing picture turned by 45 degrees fills a diamond with its tint.
    list.TransformedImage(
        RotatedImage(Image(File((dir_ / "missing.png").string()), {250, 60, 60, 60}, kRed), 45, {280, 90}));
    // Slanted: the top edge runs right, the left edge down and 40 px to the right.
    TransformedImageCommand slanted;
    slanted.sprite = File(png);
    slanted.topLeft = {20, 250};
    slanted.topRight = {100, 250};
    slanted.bottomLeft = {60, 330};
    slanted.source = RectF{2, 0, 2, 2};  // the blue half
    slanted.tint = {0, 255, 0, 255};
    list.TransformedImage(slanted);
    // Mirrored: the top-left corner lies right of the top-right one.
    TransformedImageCommand mirrored;
    mirrored.sprite = File(png);
    mirrored.topLeft = {340, 550};
    mirrored.topRight = {300, 550};
    mirrored.bottomLeft = {340, 590};
    list.TransformedImage(mirrored);
    // Cut by a clip: only the part inside it shows.
    list.PushClip({200, 400, 40, 200});
    list.TransformedImage(RotatedImage(Image(File(png), {200, 450, 100, 50}), 180, {250, 475}));
    list.PopClip();
    auto shot = Render(list);

    EXPECT_EQ(shot->At(140, 90), kRed);
    EXPECT_EQ(shot->At(140, 150), kBlue);
    EXPECT_EQ(shot->At(110, 120), kClear);  // inside the upright rect, outside the turned one
    EXPECT_EQ(shot->At(170, 120), kClear);

    EXPECT_EQ(shot->At(280, 90), kRed);
    EXPECT_EQ(shot->At(280, 55), kRed);    // the diamond's top corner reaches past the square
    EXPECT_EQ(shot->At(254, 64), kClear);  // the square's corner is outside the diamond
    EXPECT_EQ(shot->At(306, 116), kClear);

    EXPECT_EQ(shot->At(90, 320), (Color{0, 60, 0, 255}));  // only the blue half's green, slanted
    EXPECT_EQ(shot->At(30, 320), kClear);                  // below the top-left corner, left of the slant
    EXPECT_EQ(shot->At(90, 255), (Color{0, 60, 0, 255}));

    EXPECT_EQ(shot->At(335, 570), kRed);
    EXPECT_EQ(shot->At(305, 570), kBlue);

    // Half a turn: the blue half is on the left; the clip keeps x 200..240.
    EXPECT_EQ(shot->At(220, 475), kBlue);
    EXPECT_EQ(shot->At(260, 475), kClear);
}

TEST_F(SdlRendererTest, RichTextColoursAndUnchangedTextsAreNotRenderedAgain) {
    DrawList list;
    list.Text(Text("<color=#DC1E1E>村</color>会", {0, 0, 200, 80}, 60, Color::Black(), true));
    auto shot = Render(list);
    int red = 0, black = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x) {
            Color c = shot->At(x, y);
            if (c.r > 180 && c.g < 90 && c.b < 90) {
                ++red;
                EXPECT_LT(x, 70);
            }
            if (Dark(c)) {
                ++black;
                EXPECT_GT(x, 50);
            }
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(black, 100);

    std::size_t renders = renderer_->TextRenders();
    for (int frame = 0; frame < 3; ++frame) Render(list);
    EXPECT_EQ(renderer_->TextRenders(), renders);
    EXPECT_EQ(renderer_->CachedTextTextures(), 2u);

    // Half faded: the same glyphs, and the tag colour fades with the text.
    int solidX = -1, solidY = -1;
    for (int y = 0; y < 80 && solidX < 0; ++y)
        for (int x = 0; x < 70 && solidX < 0; ++x)
            if (shot->At(x, y) == Color{220, 30, 30, 255}) solidX = x, solidY = y;
    ASSERT_GE(solidX, 0);
    DrawList faded;
    faded.Text(Text("<color=#DC1E1E>村</color>会", {0, 0, 200, 80}, 60, {0, 0, 0, 128}, true));
    shot = Render(faded);
    EXPECT_EQ(renderer_->TextRenders(), renders);
    Color half = shot->At(solidX, solidY);
    EXPECT_NEAR(half.r, (220 + 240) / 2, 2);
    EXPECT_NEAR(half.g, (30 + 230) / 2, 2);
}

TEST_F(SdlRendererTest, MeasuresWithTheFont) {
    SizeF one = renderer_->MeasureText("村", 40, false, 0);
    SizeF three = renderer_->MeasureText("村委会", 40, false, 0);
    EXPECT_NEAR(three.w, 3 * one.w, 1);
    EXPECT_GT(one.w, 30);
    SizeF wrapped = renderer_->MeasureText("村委会", 40, false, one.w * 2 + 1);
    EXPECT_NEAR(wrapped.w, 2 * one.w, 1);
    EXPECT_NEAR(wrapped.h, 2 * three.h, 1);
    EXPECT_EQ(renderer_->MeasureText("<size=80>村</size>", 40, true, 0).h,
              renderer_->MeasureText("村", 80, false, 0).h);
}

// Translucent fills and scaled, tinted, half-transparent pictures come out as SDL's own software
// blending draws them (the renderer blends and scales them its own faster way), and a picture
// drawn in a second frame at the same size and tint is drawn from one copy made for it.
TEST_F(SdlRendererTest, BlendsScaledAndTintedPicturesAsSdlDoesAndReusesTheirCopies) {
    std::string png = WritePng();
    const Color dim{20, 40, 60, 153}, tint{200, 255, 120, 128};
    auto commands = [&](DrawList& list) {
        list.FillRect({0, 0, 360, 640}, kBlue);
        list.FillRect({10, 10, 200, 300}, dim);
        list.Image(Image(File(png), {40, 100, 120, 60}, tint));  // 4 x 2 pixels scaled 30 times
    };
    DrawList list;
    commands(list);
    // The first frame's copy lasts for that frame; the second frame's is kept and drawn from.
    auto first = Render(list);
    EXPECT_EQ(renderer_->DerivedPictures(), 0u);
    auto shot = Render(list);
    EXPECT_EQ(renderer_->DerivedPictures(), 1u);
    Render(list);
    EXPECT_EQ(renderer_->DerivedPictures(), 1u);

    // The same by SDL's software renderer on its own surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, kBlue.r, kBlue.g, kBlue.b, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawColor(sdl, dim.r, dim.g, dim.b, dim.a);
    SDL_Rect dimmed{10, 10, 200, 300};
    SDL_RenderFillRect(sdl, &dimmed);
    SDL_Surface* file = IMG_Load(png.c_str());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, file);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_Rect to{40, 100, 120, 60};
    SDL_RenderCopy(sdl, texture, nullptr, &to);
    SDL_RenderPresent(sdl);
    auto sdlAt = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    // The colours (the frame's own alpha is not shown).
    auto rgb = [](Color c) { return Color{c.r, c.g, c.b, 255}; };
    for (auto [x, y] : {std::pair{5, 5}, {20, 20}, {205, 305}, {60, 120}, {140, 150}, {300, 600}}) {
        EXPECT_EQ(rgb(first->At(x, y)), rgb(sdlAt(x, y))) << x << "," << y;
        EXPECT_EQ(rgb(shot->At(x, y)), rgb(sdlAt(x, y))) << x << "," << y;
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(file);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(SdlRendererTest, ScreenshotBeforeAnyFrameOrToABadPathFails) {
    EXPECT_FALSE(renderer_->SaveScreenshot((dir_ / "none.png").string()));
    renderer_->BeginFrame(10, 10, kClear);
    renderer_->EndFrame();
    std::filesystem::create_directories(dir_ / "taken.png");
    EXPECT_FALSE(renderer_->SaveScreenshot((dir_ / "taken.png").string()));
    EXPECT_TRUE(renderer_->SaveScreenshot((dir_ / "sub" / "ok.png").string()));
}

}  // namespace
}  // namespace engine::sdl
