#include "engine/ui/canvas_render.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

struct Layer {
    int order = 0;
    std::vector<UiDrawable> items;
};

struct State {
    float alpha = 1;
    std::optional<Rect> clip;
    bool blocks = true;
};

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Collector {
public:
    std::vector<Layer> layers;

    void Root(Canvas& canvas) {
        layers.push_back({canvas.sortingOrder, {}});
        Visit(*canvas.node(), canvas, State{}, layers.size() - 1, true);
    }

private:
    void Visit(Node& node, Canvas& root, State st, std::size_t layer, bool isRoot) {
        if (!node.ActiveInHierarchy()) return;
        if (!isRoot) {
            if (auto* inner = node.GetComponent<Canvas>()) {
                if (!inner->enabled()) return;
                if (inner->overrideSorting) {
                    layers.push_back({inner->sortingOrder, {}});
                    layer = layers.size() - 1;
                }
            }
        }
        if (auto* group = node.GetComponent<CanvasGroup>(); group && group->enabled()) {
            st.alpha = group->ignoreParentGroups ? group->alpha : st.alpha * group->alpha;
            st.blocks = group->ignoreParentGroups ? group->blocksRaycasts : st.blocks && group->blocksRaycasts;
        }
        auto* mask = node.GetComponent<Mask>();
        const bool masking = mask && mask->enabled();
        for (auto& c : node.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            layers[layer].items.push_back({g, &root, st.alpha, st.clip, st.blocks, !masking || mask->showMaskGraphic});
        }
        if (masking) st.clip = Intersect(st.clip, WorldBoundsOf(node));
        for (int i = 0; i < node.ChildCount(); ++i) Visit(*node.Child(i), root, st, layer, false);
    }
};

}  // namespace

std::vector<UiDrawable> CollectUi(float w, float h) {
    std::vector<Canvas*> roots;
    SceneManager::ForEachNode([&](Node& n) {
        if (!n.ActiveInHierarchy()) return;
        auto* canvas = n.GetComponent<Canvas>();
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
    });
    Collector collector;
    for (Canvas* c : roots) {
        c->FitToScreen(w, h);
        collector.Root(*c);
    }
    std::stable_sort(collector.layers.begin(), collector.layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<UiDrawable> out;
    for (auto& l : collector.layers) out.insert(out.end(), l.items.begin(), l.items.end());
    return out;
}

DrawList BuildUiDrawList(float w, float h) {
    DrawList list;
    std::optional<Rect> current;
    bool clipped = false;
    for (const UiDrawable& d : CollectUi(w, h)) {
        if (!d.visible) continue;
        const float scale = d.canvas->ScaleFactor(w, h);
        PaintContext ctx{list, scale, h, d.alpha};
        const bool same = clipped == d.clip.has_value() &&
                          (!clipped || (current->x == d.clip->x && current->y == d.clip->y &&
                                        current->width == d.clip->width && current->height == d.clip->height));
        if (!same) {
            if (clipped) list.PopClip();
            clipped = d.clip.has_value();
            current = d.clip;
            if (clipped) list.PushClip(ctx.ToPixels(*d.clip));
        }
        d.graphic->Paint(ctx);
    }
    if (clipped) list.PopClip();
    return list;
}

Vec2 ScreenToCanvas(const Canvas& canvas, float x, float y, float w, float h) {
    const float s = canvas.ScaleFactor(w, h);
    return {x / s, (h - y) / s};
}

UiHit RaycastUi(float x, float y, float w, float h) {
    auto items = CollectUi(w, h);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->blocksRaycasts) continue;
        const Vec2 p = ScreenToCanvas(*it->canvas, x, y, w, h);
        if (it->clip && !Rect{it->clip->x, it->clip->y, it->clip->width, it->clip->height}.Contains(p)) continue;
        if (!g->ContainsPoint(p) || !g->IsRaycastLocationValid(p)) continue;
        return {g->node(), it->canvas, p};
    }
    return {};
}

}  // namespace engine
