/*
 * Shows a long list with only the cells that fall in the view. Drags, coasting, page snaps and
 * scrolling from code end in MoveTo, which clamps pos_, calls Layout to recycle and place cells,
 * and reports a page change. LateUpdate advances a snap or a coast by unscaled time while no drag
 * is on.
 */
#include "engine/ui/loop_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/node.h"

namespace engine {

float LoopList::Step() const { return (axis == Axis::Horizontal ? itemSize.x : itemSize.y) + spacing; }

float LoopList::ViewLength() const {
    const Vec2 size = node()->rect().size();
    return axis == Axis::Horizontal ? size.x : size.y;
}

// Scrolling forward is a drag to the left, or upwards.
float LoopList::Along(Vec2 v) const { return axis == Axis::Horizontal ? -v.x : v.y; }

int LoopList::LineCount() const {
    const int per = std::max(1, columns);
    return (count_ + per - 1) / per;
}

void LoopList::ScrollToItem(int index) { SetScrollPosition(std::max(0, index) / std::max(1, columns) * Step()); }

float LoopList::MaxScrollPosition() const {
    // The last line has no spacing after it: 10 lines of 100 with spacing 10 are 1090 long, so a
    // view of 400 scrolls up to 690.
    const float length = count_ > 0 ? LineCount() * Step() - spacing : 0;
    return std::max(0.0f, length - ViewLength());
}

// The first child of content becomes the hidden template. Until there is one, this returns false
// and Layout shows nothing, then tries again on its next call.
bool LoopList::EnsurePool() {
    if (pool_) return true;
    Node* c = content.Get();
    if (!c || c->ChildCount() == 0) return false;
    Node* prefab = c->Child(0);
    prefab->SetActive(false);
    pool_ = std::make_unique<NodePool>(prefab, c);
    return true;
}

void LoopList::SetItemCount(int count, bool keepPosition) {
    count_ = std::max(0, count);
    // All cells go back, even those whose index stays in view, so that Layout fills them anew.
    // page_ is set directly below, so onPageChanged does not run.
    if (pool_)
        for (auto& [index, cell] : cells_)
            if (Node* n = cell.Get()) pool_->Despawn(n);
    cells_.clear();
    velocity_ = 0;
    settling_ = false;
    pos_ = keepPosition ? std::clamp(pos_, 0.0f, MaxScrollPosition()) : 0;
    page_ = CurrentPage();
    Layout();
}

void LoopList::RefreshCells() {
    for (auto& [index, cell] : cells_)
        if (Node* n = cell.Get(); n && onFill) onFill(n, index);
}

void LoopList::SetScrollPosition(float position) {
    velocity_ = 0;
    settling_ = false;
    MoveTo(position);
}

void LoopList::MoveTo(float position) {
    pos_ = std::clamp(position, 0.0f, MaxScrollPosition());
    Layout();
    const int page = CurrentPage();
    if (page != page_) {
        // Stored before listeners run, so one that scrolls to a place on the same page does not
        // set off the event again.
        page_ = page;
        onPageChanged.Invoke(page);
    }
}

void LoopList::Layout() {
    if (!EnsurePool()) return;
    const float step = Step();
    const int per = std::max(1, columns);
    const int firstLine = count_ > 0 && step > 0 ? std::max(0, static_cast<int>(std::floor(pos_ / step))) : 0;
    const int lastLine = count_ > 0 && step > 0
                             ? std::min(LineCount() - 1, static_cast<int>(std::floor((pos_ + ViewLength()) / step)))
                             : -1;
    const int first = firstLine * per;
    // With one column, step 110, position 250 and view 400, items 2 to 5 are shown. An empty list
    // leaves last at -1, so every cell is returned and none is placed.
    const int last = std::min(count_ - 1, (lastLine + 1) * per - 1);
    // Cells that left the view go back to the pool first, so the newcomers reuse them.
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it->first < first || it->first > last) {
            if (Node* n = it->second.Get()) pool_->Despawn(n);
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
    Node* parent = content.Get();
    const Vec2 view = node()->rect().size();
    for (int i = first; i <= last; ++i) {
        Node* cell = CellOf(i);
        // Only new cells are filled; those that stay are just moved, so changed data needs
        // RefreshCells or SetItemCount. A cell destroyed elsewhere counts as new.
        const bool fresh = !cell;
        if (fresh) {
            cell = pool_->Spawn(parent);
            if (!cell) return;
            cell->rect().anchorMin = cell->rect().anchorMax = {0.5f, 0.5f};
            cell->rect().pivot = {0.5f, 0.5f};
            cell->rect().SetSize(itemSize);
            cells_[i] = cell;
        }
        const float offset = (i / per) * step - pos_;
        // A single line is centred across the list; a grid starts at its left (top) edge.
        const int col = i % per;
        const float acrossX = per == 1 ? 0 : -view.x / 2 + itemSize.x / 2 + col * (itemSize.x + crossSpacing);
        const float acrossY = per == 1 ? 0 : view.y / 2 - itemSize.y / 2 - col * (itemSize.y + crossSpacing);
        cell->rect().anchoredPosition = axis == Axis::Horizontal ? Vec2{-view.x / 2 + itemSize.x / 2 + offset, acrossY}
                                                                 : Vec2{acrossX, view.y / 2 - itemSize.y / 2 - offset};
        if (fresh && onFill) onFill(cell, i);
    }
}

Node* LoopList::CellOf(int index) const {
    auto it = cells_.find(index);
    return it == cells_.end() ? nullptr : it->second.Get();
}

int LoopList::PageCount() const {
    // itemsPerPage counts lines here, so in a grid a page holds that many lines of cells.
    const int per = std::max(1, itemsPerPage);
    return count_ > 0 ? (LineCount() + per - 1) / per : 0;
}

float LoopList::PagePosition(int page) const {
    return std::min(page * Step() * std::max(1, itemsPerPage), MaxScrollPosition());
}

int LoopList::CurrentPage() const {
    // The page whose place is nearest; the last pages may share the end of the list.
    int best = 0;
    for (int p = 1; p < PageCount(); ++p)
        if (std::fabs(PagePosition(p) - pos_) < std::fabs(PagePosition(best) - pos_)) best = p;
    return best;
}

void LoopList::Settle(int page) {
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    settleFrom_ = pos_;
    settleTo_ = PagePosition(page);
    settleTime_ = 0;
    settling_ = true;
    velocity_ = 0;
}

void LoopList::ScrollToPage(int page, bool animate) {
    Settle(page);
    if (!animate || snapDuration <= 0) {
        settling_ = false;
        MoveTo(settleTo_);
    }
}

void LoopList::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    settling_ = false;
    velocity_ = 0;
    dragStartPage_ = CurrentPage();
}

void LoopList::OnDrag(PointerEventData& e) {
    const float moved = Along(e.delta);
    MoveTo(pos_ + moved);
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0) velocity_ = moved / dt;
}

float LoopList::ItemOffsetFromCentre(int index) const {
    const float itemLength = axis == Axis::Horizontal ? itemSize.x : itemSize.y;
    return (index / std::max(1, columns)) * Step() + itemLength / 2 - pos_ - ViewLength() / 2;
}

void LoopList::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    // Kept now because Settle clears velocity_.
    releaseVelocity_ = velocity_;
    if (snapToPage) {
        int page = CurrentPage();
        // A flick counts from the page where the drag began, so a long fast drag still turns one
        // page; Settle clamps it at the ends.
        if (std::fabs(velocity_) > flickSpeed) page = dragStartPage_ + (velocity_ > 0 ? 1 : -1);
        Settle(page);
    } else if (!inertia) {
        velocity_ = 0;
    }
    onEndDrag.Invoke();
}

void LoopList::LateUpdate() {
    if (dragging_) return;
    const float dt = Time::UnscaledDeltaTime();
    if (settling_) {
        settleTime_ += dt;
        const float t = snapDuration > 0 ? std::min(1.0f, settleTime_ / snapDuration) : 1.0f;
        const float eased = 1 - (1 - t) * (1 - t);  // out-quad: quick, then gentle
        // Uses MoveTo, since SetScrollPosition would end the settling. Halfway through the time,
        // three quarters of the way is done.
        MoveTo(settleFrom_ + (settleTo_ - settleFrom_) * eased);
        if (t >= 1) settling_ = false;
        return;
    }
    if (velocity_ == 0) return;
    MoveTo(pos_ + velocity_ * dt);
    // Raising the rate to dt makes the slowdown independent of frame length: a rate of 0.25 halves
    // the speed in half a second, in one step or many.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) < 1 || pos_ <= 0 || pos_ >= MaxScrollPosition()) velocity_ = 0;
}

}  // namespace engine
