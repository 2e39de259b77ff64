/*
 * Flattens the canvases of the active and persistent scenes into one list of graphics in drawing
 * order. Painting walks the list forwards and hit testing walks it backwards, so the topmost
 * graphic is asked first. One walk per root canvas hands alpha, clip, touch blocking, transform
 * and rect from parent to child and sorts the graphics into layers, which are then ordered and
 * joined. Collecting also refits the root canvases to the given window size, so drawing and hit
 * testing must be given the same size to agree.
 */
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

// Passed down by value, so what a node changes reaches its own subtree and not its siblings. An
// empty clip means unclipped.
struct State {
    float alpha = 1;
    std::optional<Rect> clip;
    bool blocks = true;
};

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    // Rects that do not meet give a zero-sized rect, not an empty optional, which would mean no
    // clipping. Spans 0..100 and 150..200 give x 150 and width 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// All four corners are needed because the transform may rotate: a 100 x 50 rect turned by 90
// degrees has bounds of 50 x 100.
Rect BoundsOf(const Affine2& m, const Rect& r) {
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
                       m.Apply({r.x + r.width, r.y})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// One walk of a canvas's tree that carries each parent's transform and rect down, so no node
// climbs back to the root for its placement.
class Collector {
public:
    std::vector<Layer> layers;

    void Root(Canvas& canvas) {
        layers.push_back({canvas.sortingOrder, {}});
        Node& n = *canvas.node();
        Visit(n, canvas, State{}, layers.size() - 1, true, n.rect().LocalToWorld(), n.rect().rect());
    }

private:
    void Visit(Node& node, Canvas& root, State st, std::size_t layer, bool isRoot, const Affine2& world,
               const Rect& local) {
        if (!node.ActiveInHierarchy()) return;
        Canvas* inner = nullptr;
        CanvasGroup* group = nullptr;
        Mask* mask = nullptr;
        // The first four graphics of a node need no heap allocation; further ones go to the vector
        // and are emitted after them, which keeps component order.
        Graphic* graphics[4];
        int count = 0;
        std::vector<Graphic*> more;
        for (auto& c : node.components()) {
            Component* comp = c.get();
            if (auto* g = dynamic_cast<Graphic*>(comp)) {
                if (count < 4)
                    graphics[count++] = g;
                else
                    more.push_back(g);
            } else if (auto* cv = dynamic_cast<Canvas*>(comp)) {
                inner = cv;
            } else if (auto* gr = dynamic_cast<CanvasGroup*>(comp)) {
                group = gr;
            } else if (auto* m = dynamic_cast<Mask*>(comp)) {
                mask = m;
            }
        }
        if (!isRoot && inner) {
            // A disabled inner canvas hides its whole subtree. An enabled one without
            // overrideSorting goes on filling the layer of the canvas above.
            if (!inner->enabled()) return;
            if (inner->overrideSorting) {
                layers.push_back({inner->sortingOrder, {}});
                // Layers are addressed by index, since push_back may move the vector's contents.
                layer = layers.size() - 1;
            }
        }
        if (group && group->enabled()) {
            // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner
            // group ignores its parents.
            st.alpha = group->ignoreParentGroups ? group->alpha : st.alpha * group->alpha;
            st.blocks = group->ignoreParentGroups ? group->blocksRaycasts : st.blocks && group->blocksRaycasts;
        }
        const bool masking = mask && mask->enabled();
        const Rect bounds = BoundsOf(world, local);
        auto emit = [&](Graphic* g) {
            if (!g->IsActiveAndEnabled()) return;
            // A hidden mask graphic is still listed, only marked not visible: painting skips it,
            // but it can take touches.
            layers[layer].items.push_back(
                {g, &root, st.alpha, st.clip, st.blocks, !masking || mask->showMaskGraphic, world, local, bounds});
        };
        for (int i = 0; i < count; ++i) emit(graphics[i]);
        for (Graphic* g : more) emit(g);
        // Follows the emits, so a mask clips its children but not the graphics on its own node.
        if (masking) st.clip = Intersect(st.clip, bounds);
        for (int i = 0; i < node.ChildCount(); ++i) {
            Node& child = *node.Child(i);
            if (!child.ActiveInHierarchy()) continue;
            const RectTransform& rt = child.rect();
            Visit(child, root, st, layer, false, world * rt.LocalToParentIn(local), rt.RectIn(local));
        }
    }
};

}  // namespace

std::vector<UiDrawable> CollectUi(float w, float h) {
    // Root canvases: the first canvas down each branch of the active and the persistent scene
    // (the inner ones are drawing layers of theirs).
    std::vector<Canvas*> roots;
    auto find = [&](auto&& self, Node& n) -> void {
        if (!n.ActiveInHierarchy()) return;
        if (auto* canvas = n.GetComponent<Canvas>()) {
            // The search ends at the first canvas even when it is disabled, so canvases beneath it
            // do not become roots.
            if (canvas->IsActiveAndEnabled()) roots.push_back(canvas);
            return;
        }
        for (int i = 0; i < n.ChildCount(); ++i) self(self, *n.Child(i));
    };
    for (Scene* scene : {&SceneManager::Active(), &SceneManager::Persistent()})
        for (int i = 0; i < scene->RootCount(); ++i) find(find, *scene->Root(i));
    Collector collector;
    collector.layers.reserve(8);
    for (Canvas* c : roots) {
        // Must precede the walk, which starts from the root node's transform and rect.
        c->FitToScreen(w, h);
        collector.Root(*c);
    }
    // Stable, so layers of equal order keep the order of the walk, and the persistent scene then
    // draws over the active one.
    std::stable_sort(collector.layers.begin(), collector.layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<UiDrawable> out;
    std::size_t total = 0;
    for (auto& l : collector.layers) total += l.items.size();
    out.reserve(total);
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
        PaintContext ctx{list, scale, h, d.alpha, d.bounds, d.world, d.local};
        // The clip is changed only when it differs from the last one. One pushed clip at a time is
        // enough, because each item's clip is already the intersection of all masks above it.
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
    // Window y runs down and canvas y runs up. In a 1440 x 2560 window the scale is 2, so pixel
    // (100, 200) becomes (50, 1180).
    return {x / s, (h - y) / s};
}

UiHit RaycastUi(float x, float y, float w, float h) {
    auto items = CollectUi(w, h);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        // Such graphics let the touch through to whatever lies beneath them.
        if (!g->raycastTarget || !it->blocksRaycasts) continue;
        const Vec2 p = ScreenToCanvas(*it->canvas, x, y, w, h);
        if (it->clip && !Rect{it->clip->x, it->clip->y, it->clip->width, it->clip->height}.Contains(p)) continue;
        // The point is taken back into the graphic's own space, so rotated and scaled graphics are
        // tested against their true rect and not their bounds.
        if (!it->local.Contains(it->world.Inverse().Apply(p)) || !g->IsRaycastLocationValid(p)) continue;
        return {g->node(), it->canvas, p};
    }
    return {};
}

}  // namespace engine
