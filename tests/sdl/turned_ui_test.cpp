// Interface nodes turned or mirrored, by themselves or by a parent, drawn on the software screen:
// their pictures land turned, at known pixels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/headless_screen.h"

namespace {

using namespace engine;

constexpr Color kBackdrop{240, 230, 200, 255};
constexpr Color kRed{220, 30, 30, 255};
constexpr Color kBlue{30, 60, 200, 255};

class TurnedUiTest : public test_support::HeadlessTest {
protected:
    // A 4 x 2 picture: its left half red, its right half blue.
    std::string WritePicture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        auto* p = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const Color c = x < 2 ? kRed : kBlue;
                std::uint8_t* px = p + y * s->pitch + x * 4;
                px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
            }
        const std::string path = (DataDir() / "halves.png").string();
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }
    // A node at `at` from the screen's centre, showing the picture over `size`.
    static Node* Picture(const char* name, Node* parent, Vec2 at, Vec2 size, Vec2 pivot, const std::string& png) {
        Node* n = Node::Create(name, parent);
        n->rect().pivot = pivot;
        n->rect().anchoredPosition = at;
        n->rect().sizeDelta = size;
        auto* image = n->AddComponent<Image>();
        image->sprite.ref.path = png;
        image->sprite.size = {4, 2};
        image->sprite.hasPicture = true;
        return n;
    }
};

TEST_F(TurnedUiTest, PicturesTurnWithTheirNodesAndTheirParents) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    const std::string png = WritePicture();
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Node* backdrop = Node::Create("Backdrop", canvas);
    backdrop->rect().Stretch();
    backdrop->AddComponent<Image>()->color = kBackdrop;
    // A hand of the dial, 200 long from the dial's centre: the dial's quarter turn stands it up.
    Node* dial = Node::Create("Dial", canvas);
    dial->rect().localRotation = 90;
    Picture("Hand", dial, {0, 0}, {200, 40}, {0, 0.5f}, png);
    // A mirrored sign: blue on the left.
    Picture("Sign", canvas, {-200, -300}, {100, 40}, {0.5f, 0.5f}, png)->rect().localScale = {-1, 1};
    // Turned by itself and by its parent, upright again.
    Node* tilted = Node::Create("Tilted", canvas);
    tilted->rect().anchoredPosition = {200, -300};
    tilted->rect().localRotation = 30;
    Picture("Level", tilted, {0, 0}, {100, 40}, {0.5f, 0.5f}, png)->rect().localRotation = -30;

    const test_support::Screenshot shot = screen.Shoot("turned");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_EQ(shot.At(0, 50), kRed);  // the picture's left half is next to the dial's centre
    EXPECT_EQ(shot.At(0, 150), kBlue);
    EXPECT_EQ(shot.At(-15, 190), kBlue);
    EXPECT_EQ(shot.At(150, 0), kBackdrop);  // where the hand would lie upright
    EXPECT_EQ(shot.At(0, -50), kBackdrop);

    EXPECT_EQ(shot.At(-230, -300), kBlue);
    EXPECT_EQ(shot.At(-170, -300), kRed);

    EXPECT_EQ(shot.At(170, -300), kRed);
    EXPECT_EQ(shot.At(230, -300), kBlue);
    EXPECT_EQ(shot.At(245, -285), kBlue);  // its corners stand square
    EXPECT_EQ(shot.At(155, -315), kRed);
}

}  // namespace
