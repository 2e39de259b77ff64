/*
 * Exercises the node tree through a headless fixture: path lookup, sibling order, active state,
 * deferred destruction, rect layout, world coordinates and copying. Each test builds a small tree
 * with Node::Create and then checks the pointers, indices or corners that result. Layout is
 * computed from the parent's rect outward, so the numbers in the layout tests depend on the
 * parent's size, position and scale. Destruction needs a frame step to take effect unless
 * DestroyImmediate is used.
 */
#include "engine/core/node.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

class NodeTest : public test_support::HeadlessTest {};

// Compares per axis with a tolerance of 0.001, since rotation and scaling in floats do not land
// exactly on whole numbers.
bool Near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; }

TEST_F(NodeTest, FindsByNameAndPathInSiblingOrder) {
    Node* root = Node::Create("Window");
    Node* bottom = Node::Create("Bottom", root);
    Node* buttons = Node::Create("Buttons", bottom);
    Node* ok = Node::Create("Ok", buttons);
    Node* cancel = Node::Create("Cancel", buttons);
    buttons->SetActive(false);  // inactive nodes are found too

    EXPECT_EQ(root->Find("Bottom/Buttons/Ok"), ok);
    EXPECT_EQ(root->Find("Bottom/Buttons/Cancel"), cancel);
    // A missing segment in the middle ends the search with null, even though "Ok" exists elsewhere
    // under Bottom.
    EXPECT_EQ(root->Find("Bottom/Missing/Ok"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(root->FindChild("Buttons"), nullptr);  // not a direct child

    // Ok was created first and held index 0; moving Cancel to the front pushes it to 1.
    cancel->SetAsFirstSibling();
    EXPECT_EQ(buttons->Child(0), cancel);
    EXPECT_EQ(ok->SiblingIndex(), 1);
    // Index 0 places Ok before Buttons in its new parent and also takes it out of the old one,
    // which leaves Buttons with Cancel alone.
    ok->SetParent(bottom, 0);
    EXPECT_EQ(bottom->Child(0), ok);
    EXPECT_EQ(buttons->ChildCount(), 1);

    // A node cannot go under its own descendant.
    root->SetParent(ok);
    // Ok now hangs below root by way of Bottom, so the call would close a loop. It is refused with
    // a logged error and root stays a top node.
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(Logged(LogType::Error, "descendant"));
}

TEST_F(NodeTest, ActiveInHierarchyFollowsParents) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B", a);
    Node* c = Node::Create("C", b);
    c->SetActive(false);
    a->SetActive(false);
    EXPECT_FALSE(b->ActiveInHierarchy());
    // Switching A back on restores B without touching it: B's own flag stayed true all along, and
    // only the combined state had changed.
    a->SetActive(true);
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_FALSE(c->ActiveInHierarchy());  // still off by itself
    EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(NodeTest, HandlesKnowWhenTheNodeIsGone) {
    Node* a = Node::Create("A");
    Node* child = Node::Create("Child", a);
    Handle<Node> ha = a, hc = child;
    Node::Destroy(a);
    EXPECT_TRUE(ha);  // deferred: alive until the end of the frame
    EXPECT_TRUE(a->IsDestroyPending());
    StepFrames(1);
    EXPECT_FALSE(ha);
    // The child was not destroyed by name; it goes with its parent, and its handle notices too.
    EXPECT_FALSE(hc);
    EXPECT_TRUE(hc.IsDestroyed());
    EXPECT_EQ(SceneManager::Active().RootCount(), 0);
}

// Table of rect layouts: the world corners of a child inside a 200 x 100 parent centred at 0.
TEST_F(NodeTest, RectTransformCornersFromAnchorsPivotAndScale) {
    // One row of inputs and the two opposite corners expected. Size is the anchor span plus
    // sizeDelta: the stretched row gives 200 - 20 = 180 wide, so x runs from -90 to 90. The
    // quarter turn maps (x, y) to (-y, x), which takes the corner (-10, -5) to (5, -10).
    struct Case {
        const char* name;
        Vec2 aMin, aMax, pivot, pos, sizeDelta, scale;
        float rotation;
        Vec2 bottomLeft, topRight;
    };
    const Case cases[] = {
        {"centred fixed size", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {20, 10}, {1, 1}, 0, {-10, -5}, {10, 5}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {1, 1}, 0, {-90, -45}, {90, 45}},
        {"bottom-left anchor, pivot corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {10, 10},
         {1, 1},
         0,
         {-95, -45},
         {-85, -35}},
        {"top-right anchor, offset", {1, 1}, {1, 1}, {1, 1}, {-5, 0}, {10, 10}, {1, 1}, 0, {85, 40}, {95, 50}},
        {"scaled about the pivot",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 0},
         {20, 10},
         {2, 2},
         0,
         {-10, -10},
         {30, 10}},
        {"rotated a quarter turn",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {20, 10},
         {1, 1},
         90,
         {5, -10},
         {-5, 10}},
    };
    for (const auto& k : cases) {
        Node* parent = Node::Create("Parent");
        // Centred at 0, the parent covers x -100..100 and y -50..50. The top-right row thus has
        // its pivot at (100 - 5, 50) = (95, 50) and reaches back 10 units to (85, 40).
        parent->rect().sizeDelta = {200, 100};
        Node* child = Node::Create("Child", parent);
        auto& r = child->rect();
        r.anchorMin = k.aMin, r.anchorMax = k.aMax, r.pivot = k.pivot, r.anchoredPosition = k.pos;
        r.sizeDelta = k.sizeDelta, r.localScale = k.scale, r.localRotation = k.rotation;
        // Index 0 is the bottom-left corner and index 2 the top-right one, named before rotation:
        // after the quarter turn corner 0 lies to the right of corner 2.
        auto corners = r.GetWorldCorners();
        EXPECT_TRUE(Near(corners[0], k.bottomLeft)) << k.name << " " << corners[0].x << "," << corners[0].y;
        EXPECT_TRUE(Near(corners[2], k.topRight)) << k.name << " " << corners[2].x << "," << corners[2].y;
        Node::DestroyImmediate(parent);
    }
}

TEST_F(NodeTest, WorldPositionRoundTripsThroughParents) {
    Node* parent = Node::Create("Parent");
    parent->rect().anchoredPosition = {100, 50};
    parent->rect().localScale = {2, 2};
    Node* child = Node::Create("Child", parent);
    // The offset from the parent is (20, 20) in world units; divided by the parent's scale of 2 it
    // is stored as (10, 10).
    child->rect().SetWorldPosition({120, 70});
    EXPECT_TRUE(Near(child->rect().anchoredPosition, {10, 10}));
    EXPECT_TRUE(Near(child->rect().WorldPosition(), {120, 70}));
    EXPECT_TRUE(Near(child->rect().WorldToLocalPoint({140, 70}), {10, 0}));

    Node* stretched = Node::Create("Stretched", parent);
    parent->rect().sizeDelta = {300, 200};
    stretched->rect().Stretch();
    // A stretched rect takes its size from the parent plus sizeDelta, so a width of 100 inside 300
    // needs a sizeDelta of -200, not 100.
    stretched->rect().SetSize({100, 50});
    EXPECT_TRUE(Near(stretched->rect().size(), {100, 50}));
}

// The value belongs to each component and shows what was copied; the static counter is shared by
// all of them, so a test must zero it before counting wakes.
struct Tag : Cloneable<Tag> {
    int value = 0;
    static inline int awakened = 0;
    void Awake() override { ++awakened; }
};

TEST_F(NodeTest, InstantiateCopiesTheTreeAndWakesTheCopy) {
    Node* original = Node::Create("Item");
    original->rect().sizeDelta = {64, 32};
    original->AddComponent<Tag>()->value = 7;
    Node* icon = Node::Create("Icon", original);
    icon->SetActive(false);
    icon->AddComponent<Tag>()->value = 3;
    Tag::awakened = 0;

    Node* list = Node::Create("List");
    Node* copy = Node::Instantiate(*original, list);
    EXPECT_EQ(copy->parent(), list);
    EXPECT_EQ(copy->name(), "Item");
    EXPECT_EQ(copy->rect().sizeDelta, (Vec2{64, 32}));
    ASSERT_NE(copy->GetComponent<Tag>(), nullptr);
    EXPECT_NE(copy->GetComponent<Tag>(), original->GetComponent<Tag>());
    EXPECT_EQ(copy->GetComponent<Tag>()->value, 7);
    Node* copiedIcon = copy->Find("Icon");
    ASSERT_NE(copiedIcon, nullptr);
    EXPECT_FALSE(copiedIcon->ActiveSelf());
    EXPECT_EQ(copiedIcon->GetComponent<Tag>()->value, 3);
    EXPECT_EQ(Tag::awakened, 1);  // the inactive icon's copy sleeps until shown
    // The search begins at the node itself, so it yields the root's 7 and not the icon's 3.
    EXPECT_EQ(copy->GetComponentInChildren<Tag>(true)->value, 7);

    Node* inside = Node::Instantiate(*original, original);  // into its own subtree: copies what was there
    // The copy holds only the Icon that existed beforehand. The original then has two children,
    // Icon and the copy; walking the live child list while adding to it would have made the copy
    // contain itself.
    EXPECT_EQ(inside->ChildCount(), 1);
    EXPECT_EQ(original->ChildCount(), 2);

    Node* top = Node::Instantiate(*icon);  // without parent: a top node of the active scene
    EXPECT_EQ(top->parent(), nullptr);
    EXPECT_EQ(top->scene(), &SceneManager::Active());
}

}  // namespace
}  // namespace engine
