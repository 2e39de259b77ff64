// The recycling scroll list: only the visible cells exist and they are reused, a drag coasts on
// with its velocity, and page snapping settles on the nearest page or flicks to the next.
#include "engine/ui/loop_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;

class LoopListTest : public test_support::HeadlessTest {
protected:
    // A column 300 high of `count` rows 100 high.
    LoopList* MakeList(int count, bool snap = false) {
        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<Canvas>();
        Node* view = Node::Create("list", canvas);
        view->rect().sizeDelta = {400, 300};
        Node* content = Node::Create("content", view);
        content->rect().Stretch();
        Node::Create("row", content);
        auto* list = view->AddComponent<LoopList>();
        list->content = content;
        list->itemSize = {400, 100};
        list->snapToPage = snap;
        list->itemsPerPage = 3;
        list->onFill = [this](Node* cell, int index) {
            cell->SetName("row" + std::to_string(index));
            fills.push_back(index);
        };
        list->SetItemCount(count);
        StepFrames(1);
        return list;
    }
    static void Drag(LoopList* list, float up) {
        PointerEventData e;
        e.delta = {0, up};
        list->OnDrag(e);
    }
    std::vector<int> fills;
};

TEST_F(LoopListTest, OnlyVisibleCellsExistAndScrolledOutOnesAreReused) {
    LoopList* list = MakeList(100);
    EXPECT_EQ(fills, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->CellOf(0)->rect().anchoredPosition, (Vec2{0, 100}));
    EXPECT_EQ(list->CellOf(2)->rect().anchoredPosition, (Vec2{0, -100}));

    std::set<Node*> seen;
    for (float p = 0; p <= list->MaxScrollPosition(); p += 35) {
        list->SetScrollPosition(p);
        for (auto& [i, cell] : list->Cells()) seen.insert(cell.Get());
    }
    EXPECT_LE(list->Pool()->SpawnedCount() + list->Pool()->ParkedCount(), 5);
    EXPECT_LE(seen.size(), 5u);
    std::set<int> shown(fills.begin(), fills.end());
    EXPECT_EQ(shown.size(), 100u);  // every row was shown once it scrolled in
    EXPECT_FLOAT_EQ(list->MaxScrollPosition(), 9700);

    list->SetScrollPosition(250);
    std::vector<int> visible;
    for (auto& [i, cell] : list->Cells()) visible.push_back(i);
    EXPECT_EQ(visible, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(list->CellOf(3)->rect().anchoredPosition.y, 100 - 50);

    // Fewer items than fit: no scrolling at all.
    fills.clear();
    list->SetItemCount(2);
    EXPECT_EQ(fills, (std::vector<int>{0, 1}));
    list->SetScrollPosition(500);
    EXPECT_EQ(list->ScrollPosition(), 0);
}

TEST_F(LoopListTest, ReleasedDragCoastsWithItsVelocityAndSlowsDown) {
    LoopList* list = MakeList(100);
    PointerEventData e;
    list->OnBeginDrag(e);
    Drag(list, 20);
    StepFrames(1);
    Drag(list, 20);  // 20 units in a 1/30 s frame: 600 a second
    EXPECT_FLOAT_EQ(list->Velocity(), 600);
    list->OnEndDrag(e);
    const float released = list->ScrollPosition();
    StepFrames(1);
    EXPECT_NEAR(list->ScrollPosition() - released, 20, 0.01);
    StepSeconds(3);
    const float coasted = list->ScrollPosition() - released;
    EXPECT_GT(coasted, 200);
    EXPECT_LT(coasted, 20 / (1 - std::pow(0.135f, 1 / 30.0f)) + 1);  // the decay's limit
    StepSeconds(5);
    EXPECT_EQ(list->Velocity(), 0);

    // Without inertia the list stops where the drag let go.
    list->inertia = false;
    list->OnBeginDrag(e);
    Drag(list, 30);
    list->OnEndDrag(e);
    const float stopped = list->ScrollPosition();
    StepFrames(5);
    EXPECT_EQ(list->ScrollPosition(), stopped);
}

TEST_F(LoopListTest, PagesSnapToTheNearestOrFlickToTheNext) {
    LoopList* list = MakeList(10, true);  // pages of three rows: 0, 300, 600, 900 (the end: 700)
    std::vector<int> pages;
    list->onPageChanged.AddListener([&](int p) { pages.push_back(p); });
    struct Case {
        float slowDrag;  // moved over several frames, released at rest
        float flick;     // one last fast move before the release
        float settled;
    };
    const std::vector<Case> cases = {
        {120, 0, 0},    // less than half a page: back
        {180, 0, 300},  // more than half: on to the next
        {0, 40, 600},   // a flick of 1200 a second: the next page however short
        {0, -40, 300},  // and back
        {500, 0, 700},  // the last page stops at the end of the list
    };
    for (const auto& c : cases) {
        PointerEventData e;
        list->OnBeginDrag(e);
        for (int i = 0; i < 10; ++i) Drag(list, c.slowDrag / 10), StepFrames(1);
        Drag(list, 0);
        if (c.flick != 0) Drag(list, c.flick);
        list->OnEndDrag(e);
        EXPECT_TRUE(list->IsSettling());
        StepSeconds(0.3);
        EXPECT_FALSE(list->IsSettling());
        EXPECT_FLOAT_EQ(list->ScrollPosition(), c.settled) << c.slowDrag << " " << c.flick;
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 1, 2, 3}));
    list->ScrollToPage(0, false);
    EXPECT_EQ(list->ScrollPosition(), 0);
    EXPECT_EQ(list->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(list->ItemOffsetFromCentre(1), 0);  // the middle row of the first page
    EXPECT_FLOAT_EQ(list->ItemOffsetFromCentre(4), 300);

    // An owner that picks its own page on release: it reads the release velocity and snaps.
    float seen = 0;
    list->onEndDrag.AddListener([&] {
        seen = list->ReleaseVelocity();
        list->ScrollToPage(3);
    });
    PointerEventData e;
    list->OnBeginDrag(e);
    Drag(list, 10);
    list->OnEndDrag(e);
    EXPECT_FLOAT_EQ(seen, 300);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 700);
}

TEST_F(LoopListTest, AGridRecyclesWholeLines) {
    LoopList* list = MakeList(0);
    list->columns = 3;
    list->itemSize = {120, 100};
    list->crossSpacing = 20;
    fills.clear();
    list->SetItemCount(20);  // 7 lines, the last one of two items
    EXPECT_EQ(list->LineCount(), 7);
    EXPECT_EQ(fills, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));  // lines 0 to 3
    EXPECT_EQ(list->CellOf(4)->rect().anchoredPosition, (Vec2{-200 + 60 + 140, 100 - 100}));
    list->ScrollToItem(16);  // line 5: the end of the list is at 400
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 400);
    std::vector<int> visible;
    for (auto& [i, cell] : list->Cells()) visible.push_back(i);
    EXPECT_EQ(visible, (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_LE(list->Pool()->SpawnedCount() + list->Pool()->ParkedCount(), 12);
}

}  // namespace
