/*
 * Keeps a row of sibling cells endless by moving the cell at one end to the other, and scrolls by
 * shifting all cells together. Dragging applies the pointer's movement directly; a release or
 * MoveToIndex only stores a distance and a flag, and Update spends that distance in equal frame
 * steps. Update wraps first, then snaps, then auto-advances, and finally derives the index from
 * the header cell. Sibling order must match the order of positions, since the end checks read only
 * the first and last child.
 */
#include "framework/ui/carousel.h"

#include <cmath>

#include "engine/core/clock.h"

namespace Framework {
namespace {

engine::Vec2& Pos(engine::Node* cell) { return cell->rect().anchoredPosition; }

}  // namespace

engine::Vec2 Carousel::Step() const {
    return MoveAxis == Axis::Horizontal ? engine::Vec2{CellSize.x + Spacing.x, 0}
                                        : engine::Vec2{0, CellSize.y + Spacing.y};
}

float Carousel::StepLength() const { return MoveAxis == Axis::Horizontal ? Step().x : Step().y; }

float Carousel::viewRectXMin() const { return node()->rect().GetWorldCorners()[0].x; }
float Carousel::viewRectXMax() const { return node()->rect().GetWorldCorners()[2].x; }
float Carousel::viewRectYMin() const { return node()->rect().GetWorldCorners()[0].y; }
float Carousel::viewRectYMax() const { return node()->rect().GetWorldCorners()[2].y; }

void Carousel::StopSnap() {
    m_IsNormalizing = false;
    m_CurrentPos = {};
    m_currentStep = 0;
}

void Carousel::OnEnable() {
    const engine::Vec2 step = Step();
    for (int i = 0; i < CellCount(); ++i) {
        engine::Node* cell = node()->Child(i);
        Pos(cell) = step * static_cast<float>(i);
        cell->rect().SetSize(CellSize);
    }
    StopSnap();
}

void Carousel::Start() {
    if (CellCount() > 0) header = node()->Child(0);
}

void Carousel::AddChild(engine::Node* child) {
    if (!child) return;
    child->SetParent(node());  // last among the cells, keeping its local values
    if (CellCount() == 1) {
        Pos(child) = {0, 0};
        header = child;
    } else {
        Pos(child) = Pos(node()->Child(CellCount() - 2)) + Step();
    }
}

bool Carousel::ContentIsLongerThanRect() {
    const bool horizontal = MoveAxis == Axis::Horizontal;
    const float cell = horizontal ? CellSize.x : CellSize.y;
    const float spacing = horizontal ? Spacing.x : Spacing.y;
    // Each cell brings one gap and the last gap is taken off: three cells of 100 with spacing 10
    // give 320.
    const float content = (cell + spacing) * static_cast<float>(CellCount()) - spacing;
    const engine::Vec2 size = node()->rect().size();
    contentCheckCache = content > (horizontal ? size.x : size.y);
    return contentCheckCache;
}

bool Carousel::EnsureListCanAdjust() { return !m_Dragging && ContentIsLongerThanRect(); }

// Answers which end needs a cell: -1 when the first cell no longer reaches past the view's low
// edge, 1 when the last one falls short of the high edge, 0 when both are covered or there are no
// cells.
int Carousel::GetBoundaryState() {
    if (CellCount() == 0) return 0;
    const auto first = node()->Child(0)->rect().GetWorldCorners();
    const auto last = node()->Child(CellCount() - 1)->rect().GetWorldCorners();
    if (MoveAxis == Axis::Horizontal) {
        if (first[0].x >= viewRectXMin()) return -1;
        if (last[2].x < viewRectXMax()) return 1;
    } else {
        if (first[0].y >= viewRectYMin()) return -1;
        if (last[2].y < viewRectYMax()) return 1;
    }
    return 0;
}

void Carousel::LoopCell(int dir) {
    if (dir == 0 || CellCount() == 0) return;
    engine::Node* first = node()->Child(0);
    engine::Node* last = node()->Child(CellCount() - 1);
    if (dir == 1) {
        first->SetAsLastSibling();
        Pos(first) = Pos(last) + Step();
    } else if (dir == -1) {
        last->SetAsFirstSibling();
        Pos(last) = Pos(first) - Step();
    }
}

// Finds the cell nearest the origin and answers its position, which is the distance to take off
// every cell to bring it there; a tie goes to the later sibling.
engine::Vec2 Carousel::CalcCorrectDeltaPos() {
    engine::Vec2 best;
    float bestDistance = 0;
    for (int i = 0; i < CellCount(); ++i) {
        const engine::Vec2 p = Pos(node()->Child(i));
        const float d = std::fabs(p.x) + std::fabs(p.y);
        if (i == 0 || d <= bestDistance) best = p, bestDistance = d;
    }
    return best;
}

void Carousel::TweenToCorrect(engine::Vec2 delta) {
    for (int i = 0; i < CellCount(); ++i) Pos(node()->Child(i)) += delta;
}

engine::Vec2 Carousel::CalculateOffset(engine::Vec2 delta) const {
    return MoveAxis == Axis::Horizontal ? engine::Vec2{delta.x, 0} : engine::Vec2{0, delta.y};
}

void Carousel::Update() {
    if (!ContentIsLongerThanRect()) return;
    LoopCell(GetBoundaryState());
    if (m_IsNormalizing && EnsureListCanAdjust()) {
        if (m_currentStep == TweenStepCount) {
            StopSnap();
            return;
        }
        // m_CurrentPos stays the full distance throughout the snap, so 110 over ten steps moves
        // each cell by -11 a frame.
        TweenToCorrect(m_CurrentPos * -1.0f / static_cast<float>(TweenStepCount));
        ++m_currentStep;
    }
    if (AutoLoop && !m_IsNormalizing && EnsureListCanAdjust()) {
        currTimeDelta += engine::Time::DeltaTime();
        if (currTimeDelta > LoopSpace) {
            currTimeDelta = 0;
            MoveToIndex(m_index + LoopDir);
        }
    }
    engine::Node* head = header.Get();
    if (!head) return;
    const float p = MoveAxis == Axis::Horizontal ? Pos(head).x : Pos(head).y;
    // The header moves negative as the index rises. With a step of 110 and five cells, -220 / 109
    // truncates to -2 and gives index 2, while 110 / 109 truncates to 1 and gives index 4.
    const int raw = static_cast<int>(p / (StepLength() - 1));
    const int index = raw <= 0 ? -raw : CellCount() - raw;
    // Handlers run before m_index changes, so CurrentIndex() still answers the old index inside
    // them.
    if (index != m_preIndex) OnIndexChange.Invoke(index);
    m_preIndex = index;
    m_index = index;
}

bool Carousel::CanDrag(const engine::PointerEventData& e) const {
    return Drag && contentCheckCache && e.pointerId == 0 && IsActiveAndEnabled();
}

engine::Vec2 Carousel::LocalPoint(const engine::PointerEventData& e) const {
    return node()->rect().WorldToLocalPoint(e.position);
}

void Carousel::OnBeginDrag(engine::PointerEventData& e) {
    if (!CanDrag(e)) return;
    m_Dragging = true;
    m_PrePos = LocalPoint(e);
}

void Carousel::OnDrag(engine::PointerEventData& e) {
    if (!CanDrag(e)) return;
    const engine::Vec2 point = LocalPoint(e);
    StopSnap();
    TweenToCorrect(CalculateOffset(point - m_PrePos));
    m_PrePos = point;
}

void Carousel::OnEndDrag(engine::PointerEventData&) {
    if (!Drag || !contentCheckCache) return;
    m_Dragging = false;
    m_IsNormalizing = true;
    m_CurrentPos = CalcCorrectDeltaPos();
    m_currentStep = 0;
}

void Carousel::MoveToIndex(int ind) {
    if (m_IsNormalizing || ind == m_index) return;
    m_IsNormalizing = true;
    // The alignment error is added to the index distance, so the row ends on a cell. From an
    // aligned index 0 with a step of 110, index 2 stores 220; an index past the last one simply
    // moves on and wraps.
    m_CurrentPos = CalcCorrectDeltaPos() + Step() * static_cast<float>(ind - m_index);
    m_currentStep = 0;
}

}  // namespace Framework
