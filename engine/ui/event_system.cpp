/*
 * Turns pointer events in window pixels into calls on the handler interfaces of UI nodes. Process
 * picks the state kept for the pointer id and hands it to Down, Move or Up, which hit-test the
 * canvases, update the hover chain and then call handlers. A pointer counts only between its press
 * and its release: Move and Up return at once without a press before them. Handlers may destroy
 * nodes while they run, so the stored state and the lists being walked hold handles, not pointers.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/clock.h"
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
    Vec2 pressScreen;                   // window pixels
    std::vector<Handle<Node>> hovered;  // the node under the pointer and its ancestors
};

struct EventState {
    bool enabled = true;
    float holdPressesUntil = -1;  // real time
    Vec2 heldAround;              // window pixels
    float heldRadius = 0;
    std::int64_t primaryPressFrame = -1;
    Vec2 primaryPress;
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

// Climbs from the node itself towards the root; a node whose handlers of this type are all
// disabled is passed over.
template <class I>
Node* FindHandler(Node* node) {
    for (Node* n = node; n; n = n->parent())
        if (!HandlersOn<I>(n).empty()) return n;
    return nullptr;
}

// The list is fixed before the first call, so components added by a handler are not called, and
// the second check skips those an earlier handler destroyed or disabled.
template <class I, class F>
void Execute(Node* node, F call) {
    for (auto& h : HandlersOn<I>(node))
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<I*>(c));
}

std::vector<Handle<Node>> Chain(Node* n) {
    std::vector<Handle<Node>> out;
    for (; n; n = n->parent()) out.emplace_back(n);
    return out;
}

bool Contains(const std::vector<Handle<Node>>& chain, const Handle<Node>& n) {
    return std::find(chain.begin(), chain.end(), n) != chain.end();
}

// Exit for nodes only in the old chain (deepest first), enter for nodes only in the new one.
// Handlers may destroy nodes on the way: every node is held by a handle.
void UpdateHover(PointerState& p, Node* now) {
    PointerEventData& data = p.data;
    // A destroyed node also reads as null, which would equal a move onto nothing. The second test
    // keeps going in that case, so the surviving ancestors still get their exit.
    if (data.pointerEnter.Get() == now && !data.pointerEnter.IsDestroyed()) return;
    auto oldChain = std::move(p.hovered), newChain = Chain(now);
    // Stored before any handler runs, so handlers already see the new node in pointerEnter. Moving
    // from row A to row B of one list exits A and enters B, while the list, present in both
    // chains, hears nothing.
    p.hovered = newChain;
    data.pointerEnter = now;
    for (auto& h : oldChain)
        if (!Contains(newChain, h))
            if (Node* n = h.Get())
                Execute<IPointerExitHandler>(n, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    // Chains run from the node to its root, so walking backwards enters parents before children.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!Contains(oldChain, *it))
            if (Node* n = it->Get())
                Execute<IPointerEnterHandler>(n, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
}

Vec2 CanvasPoint(const UiHit& hit, float x, float y) {
    if (hit.node) return hit.canvasPoint;
    Canvas probe;  // no canvas under the pointer: the reference scaling still applies
    return ScreenToCanvas(probe, x, y, Screen::Width(), Screen::Height());
}

void Down(PointerState& p, int pointer, float x, float y) {
    UiHit hit = RaycastUi(x, y, Screen::Width(), Screen::Height());
    // A press anywhere but on the focused input field ends its edit.
    if (InputField* f = InputField::Focused();
        f && (!hit.node || (hit.node != f->node() && !hit.node->IsChildOf(f->node()))))
        f->DeactivateInputField();
    // Noted before the press is sent out, so its handlers can already use PrimaryPressThisFrame or
    // HoldPressesNearLastPress.
    if (pointer == 0) E().primaryPressFrame = Time::FrameCount(), E().primaryPress = {x, y};
    p = PointerState{};
    p.down = true;
    p.pressScreen = {x, y};
    auto& d = p.data;
    d.pointerId = pointer;
    d.position = d.pressPosition = CanvasPoint(hit, x, y);
    d.screenPosition = {x, y};
    d.eligibleForClick = true;
    d.rawPointerPress = hit.node;
    const Handle<Node> target(hit.node);
    UpdateHover(p, target.Get());
    Node* press = FindHandler<IPointerDownHandler>(target.Get());
    if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a down handler the nearest click handler counts as pressed, so that Up has something
    // to compare the release with. If a down handler was found, a click handler on a different
    // node gets no click.
    if (!press) press = FindHandler<IPointerClickHandler>(target.Get());
    d.pointerPress = press;
    d.pointerDrag = FindHandler<IDragHandler>(target.Get());
    p.potentialDrag = d.pointerDrag.Get() != nullptr;
}

void Move(PointerState& p, float x, float y) {
    if (!p.down) return;
    UiHit hit = RaycastUi(x, y, Screen::Width(), Screen::Height());
    auto& d = p.data;
    Vec2 pos = CanvasPoint(hit, x, y);
    // delta is the step since the last event in canvas units, whereas the drag threshold is
    // measured in window pixels from the press. With moves to 4, 8 and 12 pixels the drag begins
    // on the third and receives only the last 4 pixels' worth.
    d.delta = pos - d.position;
    d.position = pos;
    d.screenPosition = {x, y};
    UpdateHover(p, hit.node);
    Node* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging && p.potentialDrag) {
        if ((Vec2{x, y} - p.pressScreen).Length() < EventSystem::kDragThresholdPixels) return;
        d.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A scrolling list takes the press away from a button inside it here. When one node
        // handles both, its press stands and a release over it still clicks.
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
    const Handle<Node> target(hit.node);
    if (Node* press = d.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // Looked up after OnPointerUp, and pointerPress is read again, because that handler may
        // have destroyed either node.
        Node* click = FindHandler<IPointerClickHandler>(target.Get());
        if (click && click == d.pointerPress.Get() && d.eligibleForClick)
            Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (Node* drag = d.pointerDrag.Get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    UpdateHover(p, nullptr);
    p = PointerState{};
}

}  // namespace

void EventSystem::Process(const PlatformEvent& e) {
    auto& st = E();
    if (!st.enabled) return;
    PointerState& p = st.pointers[e.pointer];
    switch (e.type) {
        case PlatformEventType::PointerDown:
            // A dropped press never reaches Down, so its move and release are ignored too. After a
            // hold of 0.3 seconds and 40 pixels, a press 20 pixels away at 0.2 seconds is dropped
            // and one 50 pixels away goes through.
            if (Time::RealTime() < st.holdPressesUntil &&
                std::hypot(e.x - st.heldAround.x, e.y - st.heldAround.y) <= st.heldRadius)
                return;
            Down(p, e.pointer, e.x, e.y);
            break;
        case PlatformEventType::PointerMove:
            Move(p, e.x, e.y);
            break;
        case PlatformEventType::PointerUp:
            Up(p, e.x, e.y);
            break;
        default:
            break;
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

std::optional<Vec2> EventSystem::PrimaryPressThisFrame() {
    auto& st = E();
    // Comparing frame numbers keeps the answer valid for the whole frame, even after the pointer
    // is released in it.
    if (st.primaryPressFrame != Time::FrameCount()) return std::nullopt;
    return st.primaryPress;
}

void EventSystem::HoldPressesNearLastPress(float seconds, float radius) {
    auto& st = E();
    st.holdPressesUntil = Time::RealTime() + seconds;
    // The centre is the last press of pointer 0, but the hold applies to presses of every pointer.
    st.heldAround = st.primaryPress;
    st.heldRadius = radius;
}

void EventSystem::SetEnabled(bool enabled) { E().enabled = enabled; }
bool EventSystem::Enabled() { return E().enabled; }
void EventSystem::Reset() { E() = EventState{}; }

}  // namespace engine
