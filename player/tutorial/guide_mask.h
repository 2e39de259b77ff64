#pragma once
// The guide's dim mask: a frame of the mask's colour over its whole rect with a rectangular hole
// over the guide's target. Touches inside the hole (the child "TargetArea") pass to what lies
// below; touches anywhere else are taken by the mask and go no further. The frame is rebuilt only
// when the hole moves or changes size.
#include <array>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace Game {

class GuideMask : public engine::Cloneable<GuideMask, engine::Graphic> {
public:
    struct Vertex {
        engine::Vec2 position;
        engine::Color color;
        engine::Vec2 uv;
    };

    static inline engine::Handle<GuideMask> Self;

    engine::Handle<engine::Node> _targetArea;
    engine::Handle<engine::Node> _target;
    engine::Vec2 _targetMin{0, 0};
    engine::Vec2 _targetMax{0, 0};

    void Init();
    // Moves the hole over `target`; closes the guide when the target cannot be placed on the mask.
    void Play(engine::Node* target);
    void RefreshView();

    // The mesh: 8 vertices (outer and inner corners) and 8 triangles, the frame's four bands.
    void OnPopulateMesh(std::array<Vertex, 8>& vertices, std::array<std::array<int, 3>, 8>& triangles) const;
    int RebuildCount() const { return rebuilds_; }

    bool IsRaycastLocationValid(engine::Vec2 canvasPoint) const override;
    void Paint(engine::PaintContext& ctx) const override;
    void LateUpdate() override { RefreshView(); }

private:
    int rebuilds_ = 0;
    std::array<Vertex, 8> vertices_{};
};

}  // namespace Game
