/*
 * Turns the drawn UI into a list of touchable buttons and shown windows, and reads texts and
 * amounts from its nodes. Take collects the drawables first, because the window list, the hit-test
 * and Drawn all work from that one list. Each candidate control is then located with CentreOf and
 * kept only if HitAt finds it there. Find, FindAll and Shows afterwards search the stored results
 * without touching the node tree.
 */
#include "app/autoplay/screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "framework/ui/ui_base.h"
#include "player/convert_token_tools.h"
#include "player/token_num.h"

namespace Autoplay {

std::string WindowOf(const engine::Node& node) {
    // The walk starts at the node itself, so a window's own root belongs to that window, and in
    // nested windows the innermost one wins.
    for (const engine::Node* n = &node; n; n = n->parent())
        if (auto* window = n->GetComponent<Framework::UIBase>()) return std::string(window->UIName());
    return {};
}

std::string TextAt(const engine::Node& root, std::string_view path) {
    // An empty path reads the root itself. A missing node, a node without a text and an empty text
    // all give the same empty result.
    const engine::Node* n = path.empty() ? &root : root.Find(path);
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string{};
}

std::optional<double> ReadAmount(std::string text) {
    if (auto slash = text.find('/'); slash != std::string::npos) text.resize(slash);
    // Each prefix is tried once, in this order; the last is the two-byte UTF-8 multiplication
    // sign, hence the cut by the prefix's size.
    for (const char* prefix : {"x", "X", "+", "\xC3\x97"})
        if (text.starts_with(prefix)) text = text.substr(std::string_view(prefix).size());
    for (int unit = 1; unit < 30; ++unit) {
        const std::string word = Game::ConvertTokenTools::UnitWord(unit);
        if (!word.empty() && text.ends_with(word)) {
            // The displayed unit word is swapped for the unit's name before parsing.
            text = text.substr(0, text.size() - word.size()) + Game::ConvertTokenTools::UnitName(unit);
            break;
        }
    }
    Game::TokenNum amount;
    if (text.empty() || !Game::TokenNum::TryParse(text, amount)) return std::nullopt;
    // Each unit is a factor of ten thousand: value 1.79 with unit 1 gives 17900.
    return amount.tokenValue * std::pow(10000.0, amount.tokenUnit);
}

ScreenSnapshot ScreenSnapshot::Take() {
    ScreenSnapshot s;
    s.width = engine::Screen::Width();
    s.height = engine::Screen::Height();
    s.items_ = engine::CollectUi(s.width, s.height);
    for (const auto& item : s.items_) {
        if (!item.visible || item.alpha <= 0.01f) continue;
        std::string window = WindowOf(*item.graphic->node());
        // A window is listed where its first visible graphic is drawn, so the last entry is the
        // window that began drawing latest.
        if (!window.empty() && std::find(s.windows_.begin(), s.windows_.end(), window) == s.windows_.end())
            s.windows_.push_back(std::move(window));
    }
    engine::SceneManager::ForEachNode([&](engine::Node& n) {
        if (!n.ActiveInHierarchy()) return;
        std::vector<engine::Selectable*> controls;
        for (auto* button : n.GetComponents<engine::Button>()) controls.push_back(button);
        for (auto* toggle : n.GetComponents<engine::Toggle>()) controls.push_back(toggle);
        for (auto* button : controls) {
            if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
            const engine::Vec2 at = s.CentreOf(n);
            if (!s.OnScreen(at)) continue;
            engine::Node* hit = s.HitAt(at);
            // A hit on a child, such as a label on the button, still counts; a hit on a parent or
            // on something else means the centre is covered.
            if (!hit || (hit != &n && !hit->IsChildOf(&n))) continue;
            s.buttons_.push_back({n.name(), WindowOf(n), at, button, &n});
            // One entry per node, even when it carries several usable controls.
            break;
        }
    });
    return s;
}

const ScreenButton* ScreenSnapshot::Find(std::string_view name, std::string_view window) const {
    // The result points into buttons_, so it must not be kept longer than the snapshot.
    for (const auto& b : buttons_)
        if (b.name == name && (window.empty() || b.window == window)) return &b;
    return nullptr;
}

std::vector<const ScreenButton*> ScreenSnapshot::FindAll(std::string_view name, std::string_view window) const {
    std::vector<const ScreenButton*> out;
    for (const auto& b : buttons_)
        if (b.name == name && (window.empty() || b.window == window)) out.push_back(&b);
    return out;
}

bool ScreenSnapshot::Shows(std::string_view window) const {
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

// The hit-test of the touch input, over this snapshot's drawables.
engine::Node* ScreenSnapshot::HitAt(engine::Vec2 at) const {
    // Backwards through the drawing order, since what is drawn last lies on top. Visibility and
    // alpha are not asked here, so a transparent graphic can still take the touch.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        engine::Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->blocksRaycasts) continue;
        const engine::Vec2 p = engine::ScreenToCanvas(*it->canvas, at.x, at.y, width, height);
        if (it->clip && !it->clip->Contains(p)) continue;
        // The rectangle is in the graphic's own coordinates, so the point goes through the inverse
        // transform, which accounts for rotation and scale.
        if (!it->local.Contains(it->world.Inverse().Apply(p)) || !g->IsRaycastLocationValid(p)) continue;
        return g->node();
    }
    return nullptr;
}

engine::Vec2 ScreenSnapshot::CentreOf(const engine::Node& node) const {
    const auto c = node.rect().GetWorldCorners();
    const engine::Vec2 canvas{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    engine::Canvas probe;  // root canvases scale the reference area to the window alike
    const float scale = probe.ScaleFactor(width, height);
    // Canvas y runs up and window y down: at height 1280 and scale 2, canvas y 100 becomes 1080.
    return {canvas.x * scale, height - canvas.y * scale};
}

bool ScreenSnapshot::Drawn(const engine::Node* node) const {
    if (!node || !node->ActiveInHierarchy()) return false;
    for (const auto& item : items_) {
        const engine::Node* n = item.graphic->node();
        if (item.visible && item.alpha > 0.01f && (n == node || n->IsChildOf(node))) return true;
    }
    return false;
}

}  // namespace Autoplay
