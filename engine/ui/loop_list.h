#pragma once
// A recycling scroll list: `itemCount` items of one size in a row or a column inside the list's
// rect (or a grid: `columns` items side by side on each line), of which only the cells that can
// be seen exist. Cells are copies of the content's first
// child (the template, kept hidden); a cell that scrolls out goes back to the pool and comes in
// again on the other side showing another item, and `onFill` tells the owner which item a cell
// now shows.
//
// Dragging moves the list with the pointer. On release the list coasts with the drag's velocity,
// slowing by `decelerationRate` per second; with page snapping it settles on a page instead:
// the nearest one, or the next one in the drag's direction when the release was faster than
// `flickSpeed`.
//
//   auto* list = node->AddComponent<LoopList>();
//   list->content = contentNode;            // first child: the cell template
//   list->itemSize = {640, 160};
//   list->onFill = [](Node* cell, int index) { ... };
//   list->SetItemCount(rows.size());
#include <functional>
#include <map>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/object_pool.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Node;

class LoopList : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Vertical;
    Vec2 itemSize{100, 100};
    float spacing = 0;       // between lines
    int columns = 1;         // items on one line (across the axis)
    float crossSpacing = 0;  // between the items of a line
    Handle<Node> content;
    bool inertia = true;
    float decelerationRate = 0.135f;
    bool snapToPage = false;
    int itemsPerPage = 1;       // lines per page
    float snapDuration = 0.2f;  // seconds a settle takes
    float flickSpeed = 600;     // canvas units per second
    std::function<void(Node* cell, int index)> onFill;
    // The page nearest the list's start changed (while dragging, coasting or settling).
    UIEvent<int> onPageChanged;
    // After the list's own handling of a release: owners that choose their own page read
    // ReleaseVelocity() and call ScrollToPage, which replaces the list's choice.
    UIEvent<> onEndDrag;

    // Sets the number of items and fills the visible cells again (from the start unless kept).
    void SetItemCount(int count, bool keepPosition = false);
    int ItemCount() const { return count_; }
    // Fills every visible cell again.
    void RefreshCells();

    // How far the list has scrolled from its first item, in canvas units.
    float ScrollPosition() const { return pos_; }
    void SetScrollPosition(float position);
    float MaxScrollPosition() const;
    // The distance from one line to the next.
    float Step() const;
    int LineCount() const;
    // Scrolls (at once) so that the item's line is the first one.
    void ScrollToItem(int index);

    int PageCount() const;
    // Where a page starts (the end of the list for pages past it).
    float PagePosition(int page) const;
    int CurrentPage() const;
    // Settles on a page (at once when not animated).
    void ScrollToPage(int page, bool animate = true);

    float Velocity() const { return velocity_; }
    // The drag's velocity when the pointer let go (canvas units a second, forward positive).
    float ReleaseVelocity() const { return releaseVelocity_; }
    // Ends a settle where the list is.
    void StopSnap() { settling_ = false; }
    // How far the item's centre lies from the centre of the list's rect, along the axis
    // (negative: before it).
    float ItemOffsetFromCentre(int index) const;
    bool IsDragging() const { return dragging_; }
    bool IsSettling() const { return settling_; }

    // The cells that exist now, by the item they show.
    const std::map<int, Handle<Node>>& Cells() const { return cells_; }
    Node* CellOf(int index) const;
    NodePool* Pool() const { return pool_.get(); }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    float ViewLength() const;
    float Along(Vec2 v) const;
    void MoveTo(float position);
    void Layout();
    void Settle(int page);
    bool EnsurePool();

    std::unique_ptr<NodePool> pool_;
    std::map<int, Handle<Node>> cells_;
    int count_ = 0;
    float pos_ = 0;
    float velocity_ = 0;
    float releaseVelocity_ = 0;
    bool dragging_ = false;
    int dragStartPage_ = 0;
    bool settling_ = false;
    float settleFrom_ = 0, settleTo_ = 0, settleTime_ = 0;
    int page_ = 0;
};

}  // namespace engine
