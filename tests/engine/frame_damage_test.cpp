// Where two frames differ: the commands matched in order, each compared with the clip it is drawn
// under; what is left over on either side is painted again, in few disjoint whole-pixel parts.
#include "engine/render/frame_damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace engine {
namespace {

const RectF kFrame{0, 0, 720, 1280};

DrawList Frame(const std::function<void(DrawList&)>& fill) {
    DrawList list;
    list.FillRect(kFrame, Color::Black());  // the background every frame starts with
    fill(list);
    list.Text({"标题", {300, 20, 120, 40}});
    return list;
}

void Picture(DrawList& l, RectF at, const char* sprite = "tree") { l.Image({{"map", sprite, ""}, at, std::nullopt}); }

// The picture turned about its centre.
void Turned(DrawList& l, RectF at, float degrees) {
    ImageCommand upright;
    upright.sprite = {"map", "tree", ""};
    upright.dest = at;
    l.TransformedImage(RotatedImage(upright, degrees, {at.x + at.w / 2, at.y + at.h / 2}));
}

TEST(FrameDamageTest, PaintsAgainWhereWhatChangedWasAndIs) {
    struct Case {
        const char* what;
        std::function<void(DrawList&)> before, after;
        std::vector<RectF> damage;  // one pixel wider all round than the change
    };
    const RectF a{100, 100, 50, 50}, b{400, 600, 20, 20};
    const Case cases[] = {
        {"the same frame", [&](DrawList& l) { Picture(l, a); }, [&](DrawList& l) { Picture(l, a); }, {}},
        {"a picture moves",
         [&](DrawList& l) { Picture(l, a); },
         [&](DrawList& l) {
             Picture(l, {110, 100, 50, 50});
         },
         {{99, 99, 62, 52}}},
        {"a picture changes in place",
         [&](DrawList& l) { Picture(l, a); },
         [&](DrawList& l) { Picture(l, a, "house"); },
         {{99, 99, 52, 52}}},
        {"one of two goes",
         [&](DrawList& l) { Picture(l, a), Picture(l, b); },
         [&](DrawList& l) { Picture(l, b); },
         {{99, 99, 52, 52}}},
        {"one comes between two, at the frame's corner",
         [&](DrawList& l) { Picture(l, a), Picture(l, b); },
         [&](DrawList& l) {
             Picture(l, a), l.FillRect({0, 0, 10, 10}, Color::White()), Picture(l, b);
         },
         {{0, 0, 11, 11}}},
        // The one moved over the other is painted again; the other is drawn again under it there.
        {"two swap their order",
         [&](DrawList& l) { Picture(l, a), Picture(l, b, "house"); },
         [&](DrawList& l) { Picture(l, b, "house"), Picture(l, a); },
         {{99, 99, 52, 52}}},
        {"two change far apart",
         [&](DrawList& l) { Picture(l, a), Picture(l, b); },
         [&](DrawList& l) { Picture(l, a, "house"), Picture(l, b, "house"); },
         {{99, 99, 52, 52}, {399, 599, 22, 22}}},
        // A turned picture covers the box round its corners.
        {"a picture turns in place",
         [&](DrawList& l) { Picture(l, a); },
         [&](DrawList& l) { Turned(l, a, 45); },
         {{88, 88, 74, 74}}},
        {"a turned picture stays", [&](DrawList& l) { Turned(l, a, 30); }, [&](DrawList& l) { Turned(l, a, 30); }, {}},
        {"a turned picture turns on",
         [&](DrawList& l) { Turned(l, b, 90); },
         [&](DrawList& l) { Turned(l, b, 91); },
         {{398, 598, 24, 24}}},
        // Everything under a clip that moves may show differently, cut to either clip.
        {"a clip moves",
         [&](DrawList& l) {
             l.PushClip({0, 0, 120, 120}), Picture(l, a), l.PopClip();
         },
         [&](DrawList& l) {
             l.PushClip({0, 0, 130, 120}), Picture(l, a), l.PopClip();
         },
         {{99, 99, 32, 22}}},
        {"a change cut away by its clip",
         [&](DrawList& l) {
             l.PushClip({0, 0, 50, 50}), Picture(l, a), l.PopClip();
         },
         [&](DrawList& l) {
             l.PushClip({0, 0, 50, 50}), Picture(l, b), l.PopClip();
         },
         {}},
        {"a change off the screen",
         [&](DrawList& l) {
             Picture(l, {800, 0, 50, 50});
         },
         [&](DrawList& l) {
             Picture(l, {900, 0, 50, 50});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FrameDamage(Frame(c.before), Frame(c.after), kFrame), c.damage);
    }
}

TEST(FrameDamageTest, ManyChangesJoinIntoFewDisjointParts) {
    std::vector<RectF> spots;
    for (int k = 0; k < 12; ++k) spots.push_back({static_cast<float>(40 + 50 * k), static_cast<float>(90 * k), 10, 10});
    const auto before = Frame([&](DrawList& l) {
        for (const RectF& s : spots) Picture(l, s);
    });
    const auto after = Frame([&](DrawList& l) {
        for (const RectF& s : spots) Picture(l, s, "house");
    });
    const auto parts = FrameDamage(before, after, kFrame, {}, 3);
    ASSERT_EQ(parts.size(), 3u);
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j) EXPECT_TRUE(parts[i].Intersect(parts[j]).Empty());
    for (const RectF& s : spots) {
        int holding = 0;
        for (const RectF& p : parts) holding += p.Intersect(s) == s;
        EXPECT_EQ(holding, 1) << s.x << "," << s.y;
    }
}

TEST(FrameDamageTest, ATextCoversWhatItsLayoutNeeds) {
    DrawList before, after;
    before.Text({"1", {100, 100, 20, 20}});
    after.Text({"1000000", {100, 100, 20, 20}});
    EXPECT_EQ(FrameDamage(before, after, kFrame), (std::vector<RectF>{{99, 99, 22, 22}}));
    // A centred text wider than its rect spills over both sides.
    const auto spill = [](const TextCommand& t) { return RectF{t.rect.x - 30, t.rect.y, t.rect.w + 60, t.rect.h}; };
    EXPECT_EQ(FrameDamage(before, after, kFrame, spill), (std::vector<RectF>{{69, 99, 82, 22}}));
}

}  // namespace
}  // namespace engine
