#pragma once
// Draws the skeletal figure of its node as a cut-out figure: each slot's picture where its bone
// is posed now, scaled with the bone, in the slots' order, tinted by the skeleton's colour. The
// figure's origin is the centre of the node's rect. A figure whose data has no slots draws
// nothing (its node's own images stand in).
#include <map>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class SkeletonGraphic : public Cloneable<SkeletonGraphic, Graphic> {
public:
    SkeletonGraphic() { raycastTarget = false; }
    // Pictures that replace the data's picture of an attachment (by attachment name), drawn at
    // the data picture's size and place: one figure's data dresses many faces.
    std::map<std::string, Sprite> pictures;
    void Paint(PaintContext& ctx) const override;
};

// Draws the live particles of its node's particle system as small pictures that fade.
class ParticleGraphic : public Cloneable<ParticleGraphic, Graphic> {
public:
    ParticleGraphic() { raycastTarget = false; }
    void Paint(PaintContext& ctx) const override;
};

}  // namespace engine
