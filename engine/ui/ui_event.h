#pragma once
// Pointer events and the handler interfaces that UI components implement, plus UIEvent, the
// listener list of buttons, toggles and sliders.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Node;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;        // where the pointer is now, in canvas units (y up)
    Vec2 pressPosition;   // where it went down
    Vec2 delta;           // movement since the last event, canvas units
    Vec2 screenPosition;  // window pixels, y down
    bool dragging = false;
    bool eligibleForClick = false;
    Handle<Node> pointerPress;  // the node whose handler took the press
    Handle<Node> pointerDrag;   // the node whose handler takes the drag
    Handle<Node> pointerEnter;  // the node the pointer is over
    Handle<Node> rawPointerPress;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// A list of listeners called in the order they were added. A listener may change the list while
// it runs; the call in progress goes on with the list it started with.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& e : snapshot)
            if (e.run) e.run(args...);
    }

private:
    struct Entry {
        int id;
        Listener run;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
