#pragma once
// A looping carousel: its own rect is the view and the parent of the cells. Cells wrap around
// so the row never ends; a drag moves them along the axis, and on release (or MoveToIndex) the
// nearest cell slides to the centre over TweenStepCount frames. The index is read from the
// position of the cell that was first at start and reported through OnIndexChange. A carousel
// whose content is not longer than its rect neither drags, loops, snaps nor reports an index.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/ui/ui_event.h"

namespace Framework {

class Carousel : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    engine::Vec2 CellSize{100, 100};
    engine::Vec2 Spacing{0, 0};
    Axis MoveAxis = Axis::Horizontal;
    int TweenStepCount = 10;
    bool AutoLoop = false;
    float LoopSpace = 1;
    int LoopDir = 1;
    bool Drag = true;
    engine::UIEvent<int> OnIndexChange;

    bool m_Dragging = false;
    bool m_IsNormalizing = false;
    engine::Vec2 m_CurrentPos;
    int m_currentStep = 0;
    engine::Vec2 m_PrePos;
    int m_index = 0;
    int m_preIndex = 0;
    engine::Handle<engine::Node> header;
    bool contentCheckCache = true;
    float currTimeDelta = 0;

    engine::Vec2 Step() const;
    float StepLength() const;
    int CellCount() const { return node()->ChildCount(); }
    int CurrentIndex() const { return m_index; }
    float viewRectXMin() const;
    float viewRectXMax() const;
    float viewRectYMin() const;
    float viewRectYMax() const;

    virtual void AddChild(engine::Node* child);
    virtual void MoveToIndex(int ind);
    virtual void Rebuild() {}
    virtual bool EnsureListCanAdjust();
    virtual bool ContentIsLongerThanRect();
    virtual int GetBoundaryState();
    virtual void LoopCell(int dir);
    virtual engine::Vec2 CalcCorrectDeltaPos();
    virtual void TweenToCorrect(engine::Vec2 delta);
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    engine::Vec2 CalculateOffset(engine::Vec2 delta) const;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    bool CanDrag(const engine::PointerEventData& e) const;
    void StopSnap();
    engine::Vec2 LocalPoint(const engine::PointerEventData& e) const;
};

}  // namespace Framework
