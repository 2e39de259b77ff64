// The look of every window as its template lays it out, measured with the game's own font: no two
// visible buttons or texts of a window cover each other (but where the window is drawn that way on
// purpose), and every text fits its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/features.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/ui/ui_manager.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/headless_screen.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    float W() const { return x1 - x0; }
    float H() const { return y1 - y0; }
};

Box WorldBox(const engine::Node& n) {
    const auto c = n.rect().GetWorldCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Overlaps of less than this many canvas units either way are a touch, not a cover.
constexpr float kSlack = 4;

bool Covers(const Box& a, const Box& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > kSlack && h > kSlack;
}

std::string PathBelow(const engine::Node& n, const engine::Node& root) {
    std::string path = n.name();
    for (const engine::Node* p = n.parent(); p && p != &root; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

struct Element {
    const engine::Node* node;
    std::string path;
    Box box;
};

// A window's visible buttons and written texts. A button that covers most of the screen is the
// window's backdrop (a tap outside closes it), not an element drawn on it.
void Collect(const engine::Node& n, const engine::Node& root, std::vector<Element>& out) {
    if (!n.ActiveInHierarchy()) return;
    const Box box = WorldBox(n);
    const bool backdrop = box.W() >= 700 && box.H() >= 1000;
    const auto* text = n.GetComponent<engine::Text>();
    const bool written = text && !text->text.empty() && text->color.a > 0;
    if ((written || n.GetComponent<engine::Selectable>()) && !backdrop && box.W() > 0 && box.H() > 0)
        out.push_back({&n, PathBelow(n, root), box});
    for (int i = 0; i < n.ChildCount(); ++i) Collect(*n.Child(i), root, out);
}

bool Related(const engine::Node* a, const engine::Node* b) { return a->IsChildOf(b) || b->IsChildOf(a); }

// What covers something else on purpose: in a window, anything below one path with anything below
// the other.
struct ByDesign {
    const char* window;
    const char* a;
    const char* b;
};
const ByDesign kByDesign[] = {
    // The map's plots stand where the committee's row puts them, not where the template has them.
    {"UIBackGround", "slots/", "slots/"},
    // The combo's crosshairs follow the rivals over the stage.
    {"UIBeautyContestView", "bottomPanel/supportBtn", "comboPanel/guns/"},
    // The level and the upgrade button sit on a building's picture, which is its tap target.
    {"UIProductBuilding", "recycleGoldButton", "tipsExtensionCount"},
    {"UIMerchantBuilding", "merBuildingBtn", "upgradeBtn"},
    // The experience written on its bar.
    {"UIIslandDevelopmentView", "UnlockScene/Top/ExpSlider", "UnlockScene/Top/ExpText"},
    // One of the three claim buttons shows, by the live's outcome.
    {"UILiveResult", "Panel/successReceiveBtn", "Panel/failureReceiveBtn"},
    {"UILiveResult", "Panel/successReceiveBtn", "Panel/addsReceiveBtn"},
};

bool Designed(const std::string& window, const std::string& a, const std::string& b) {
    for (const ByDesign& d : kByDesign) {
        if (window != d.window) continue;
        if ((a.rfind(d.a, 0) == 0 && b.rfind(d.b, 0) == 0) || (a.rfind(d.b, 0) == 0 && b.rfind(d.a, 0) == 0))
            return true;
    }
    return false;
}

std::vector<std::string> LayoutFaults(const std::string& window, const engine::Node& root) {
    std::vector<Element> elements;
    Collect(root, root, elements);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const Element &a = elements[i], &b = elements[j];
            if (Related(a.node, b.node) || !Covers(a.box, b.box)) continue;
            if (!Designed(window, a.path, b.path)) faults.push_back(window + ":" + a.path + "|" + b.path + " overlap");
        }
    for (const Element& e : elements) {
        const auto* text = e.node->GetComponent<engine::Text>();
        if (!text || text->text.empty()) continue;
        const engine::SizeF need = text->PreferredSize();
        if (need.h > e.box.H() + 1 || (!text->wrap && need.w > e.box.W() + 1))
            faults.push_back(window + ":" + e.path + " \"" + text->text + "\" needs " + std::to_string(int(need.w)) +
                             "x" + std::to_string(int(need.h)) + " in " + std::to_string(int(e.box.W())) + "x" +
                             std::to_string(int(e.box.H())));
    }
    return faults;
}

class TemplateLayoutTest : public test_support::HeadlessTest {};

TEST_F(TemplateLayoutTest, NoWindowCoversItsOwnButtonsOrTextsAndEveryTextFits) {
    struct RestoreRoot {
        std::string saved = engine::Paths::ContentRoot();
        ~RestoreRoot() { engine::Paths::SetContentRoot(saved); }
    } restore;
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    test_support::HeadlessScreen screen(DataDir());  // the real font measures the texts
    ASSERT_TRUE(screen.Ready());
    Game::InstallAllFeatures();
    auto req = engine::AssetManager::Load(Framework::UIManager::kUIConfigPath, engine::AssetKind::Text);
    ASSERT_TRUE(req->Succeeded());
    const auto map = nlohmann::json::parse(*req->Text());
    engine::Node* canvas = engine::Node::Create("canvas");
    canvas->rect().sizeDelta = {720, 1280};
    std::vector<std::string> faults;
    for (const auto& [name, path] : map.items()) {
        engine::Node* made = engine::AssetManager::Instantiate(path.get<std::string>(), canvas);
        ASSERT_NE(made, nullptr) << name;
        auto more = LayoutFaults(name, *made);
        faults.insert(faults.end(), more.begin(), more.end());
        engine::Node::DestroyImmediate(made);
    }
    engine::Node::DestroyImmediate(canvas);
    std::string list;
    for (const auto& f : faults) list += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << list;
}

TEST_F(TemplateLayoutTest, TheCheckNamesCoveringElementsAndTextsTooBigForTheirBox) {
    engine::Node* canvas = engine::Node::Create("canvas");
    canvas->rect().sizeDelta = {720, 1280};
    engine::Node* window = engine::Node::Create("Window", canvas);
    window->rect().sizeDelta = {600, 600};
    auto add = [&](const char* name, engine::Vec2 pos, engine::Vec2 size, const char* text) {
        engine::Node* n = engine::Node::Create(name, window);
        n->rect().anchoredPosition = pos;
        n->rect().sizeDelta = size;
        auto* t = n->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = 30;
        return n;
    };
    add("title", {0, 200}, {300, 60}, "标题");
    add("covered", {20, 210}, {300, 60}, "盖住");
    add("apart", {0, -200}, {300, 60}, "分开");
    add("long", {0, 0}, {60, 40}, "这一行字放不下");
    const auto faults = LayoutFaults("W", *window);
    engine::Node::DestroyImmediate(canvas);
    EXPECT_EQ(faults,
              (std::vector<std::string>{"W:title|covered overlap", "W:long \"这一行字放不下\" needs 60x150 in 60x40"}));
}

}  // namespace
