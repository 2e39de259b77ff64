#include "engine/ui/event_system.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/reset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_render.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"

namespace engine {
namespace {

struct PointerState {
    PointerEventData data;
    bool down = false;
    bool potentialDrag = false;
    Vec2 pressScreen;  // window pixels
};

struct EventState {
    bool enabled = true;
    std::map<int, PointerState> pointers;
};

EventState& E() {
    static EventState state;
    Resets::Register(&state, [] { state = EventState{}; });
    return state;
}

template <class I>
std::vector<Handle<Component>> HandlersOn(Node* node) {
    std::vector<Handle<Component>> out;
    if (!node) return out;
    for (auto& c : node->components())
        if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) out.emplace_back(c.get());
    return out;
}

template <class I>
Node* FindHandler(Node* node) {
    for (Node* n = node; n; n = n->parent())
        if (!HandlersOn<I>(n).empty()) return n;
    return nullptr;
}

template <class I, class F>
void Execute(Node* node, F call) {
    for (auto& h : HandlersOn<I>(node))
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<I*>(c));
}

std::vector<Node*> Chain(Node* n) {
    std::vector<Node*> out;
    for (; n; n = n->parent()) out.push_back(n);
    return out;
}

// Exit for nodes only in the old chain (deepest first), enter for nodes only in the new one.
void UpdateHover(PointerEventData& data, Node* now) {
    Node* before = data.pointerEnter.Get();
    if (before == now) return;
    auto oldChain = Chain(before), newChain = Chain(now);
    data.pointerEnter = now;
    for (Node* n : oldChain)
        if (std::find(newChain.begin(), newChain.end(), n) == newChain.end())
            Execute<IPointerExitHandler>(n, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end())
            Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

Vec2 CanvasPoint(const UiHit& hit, float x, float y) {
    if (hit.node) return hit.canvasPoint;
    Canvas probe;  // no canvas under the pointer: the reference scaling still applies
    return ScreenToCanvas(probe, x, y, Screen::Width(), Screen::Height());
}

void Down(PointerState& p, int pointer, float x, float y) {
    UiHit hit = RaycastUi(x, y, Screen::Width(), Screen::Height());
    // A press anywhere but on the focused input field ends its edit.
    if (InputField* f = InputField::Focused(); f && (!hit.node || (hit.node != f->node() && !hit.node->IsChildOf(f->node()))))
        f->DeactivateInputField();
    p = PointerState{};
    p.down = true;
    p.pressScreen = {x, y};
    auto& d = p.data;
    d.pointerId = pointer;
    d.position = d.pressPosition = CanvasPoint(hit, x, y);
    d.screenPosition = {x, y};
    d.eligibleForClick = true;
    d.rawPointerPress = hit.node;
    UpdateHover(d, hit.node);
    Node* press = FindHandler<IPointerDownHandler>(hit.node);
    if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!press) press = FindHandler<IPointerClickHandler>(hit.node);
    d.pointerPress = press;
    d.pointerDrag = FindHandler<IDragHandler>(hit.node);
    p.potentialDrag = d.pointerDrag.Get() != nullptr;
}

void Move(PointerState& p, float x, float y) {
    if (!p.down) return;
    UiHit hit = RaycastUi(x, y, Screen::Width(), Screen::Height());
    auto& d = p.data;
    Vec2 pos = CanvasPoint(hit, x, y);
    d.delta = pos - d.position;
    d.position = pos;
    d.screenPosition = {x, y};
    UpdateHover(d, hit.node);
    Node* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging && p.potentialDrag) {
        if ((Vec2{x, y} - p.pressScreen).Length() < EventSystem::kDragThresholdPixels) return;
        d.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        if (Node* press = d.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    if (d.dragging) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void Up(PointerState& p, float x, float y) {
    if (!p.down) return;
    UiHit hit = RaycastUi(x, y, Screen::Width(), Screen::Height());
    auto& d = p.data;
    Vec2 pos = CanvasPoint(hit, x, y);
    d.delta = pos - d.position;
    d.position = pos;
    d.screenPosition = {x, y};
    if (Node* press = d.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        Node* click = FindHandler<IPointerClickHandler>(hit.node);
        if (click == press && d.eligibleForClick)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (Node* drag = d.pointerDrag.Get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    UpdateHover(d, nullptr);
    p = PointerState{};
}

}  // namespace

void EventSystem::Process(const PlatformEvent& e) {
    auto& st = E();
    if (!st.enabled) return;
    PointerState& p = st.pointers[e.pointer];
    switch (e.type) {
        case PlatformEventType::PointerDown: Down(p, e.pointer, e.x, e.y); break;
        case PlatformEventType::PointerMove: Move(p, e.x, e.y); break;
        case PlatformEventType::PointerUp: Up(p, e.x, e.y); break;
        default: break;
    }
}

void EventSystem::Tap(float x, float y, int pointer) {
    PlatformEvent e;
    e.pointer = pointer;
    e.x = x;
    e.y = y;
    e.type = PlatformEventType::PointerDown;
    Process(e);
    e.type = PlatformEventType::PointerUp;
    Process(e);
}

void EventSystem::SetEnabled(bool enabled) { E().enabled = enabled; }
bool EventSystem::Enabled() { return E().enabled; }
void EventSystem::Reset() { E() = EventState{}; }

}  // namespace engine
