#include "engine/ui/skeleton_graphic.h"

#include <cmath>

#include "engine/assets/atlas.h"
#include "engine/core/node.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton.h"

namespace engine {
namespace {

// Canvas units per unit of the node's own space (the node's scale as drawn).
float DrawnScale(const Node& node, const Rect& bounds) {
    const Vec2 size = node.rect().size();
    return size.x > 0 ? bounds.width / size.x : 1.f;
}

void PaintSprite(PaintContext& ctx, const std::optional<Sprite>& sprite, Vec2 center, Vec2 size, Color tint) {
    if (size.x <= 0 || size.y <= 0) return;
    const Rect world{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    const RectF dest = ctx.ToPixels(world);
    Color c = tint;
    if (!sprite || !sprite->hasPicture) c = MultiplyColor(c, sprite ? sprite->placeholder : Color::White());
    c = ctx.Fade(c);
    if (c.a == 0) return;
    if (!sprite) {
        ctx.list.FillRect(dest, c);
        return;
    }
    ctx.list.Image({sprite->ref, dest, std::nullopt, c, false});
}

void PaintPicture(PaintContext& ctx, const SpriteRef& ref, Vec2 center, Vec2 size, Color tint) {
    PaintSprite(ctx, ref.Empty() ? std::nullopt : Atlases::GetSprite(ref.atlas, ref.sprite), center, size, tint);
}

// The node's own turn, scale and slant without its position.
Affine2 Linear(const Affine2& m) { return {m.a, m.b, m.c, m.d, 0, 0}; }

// A node's centre in canvas space: where a figure's or an emitter's origin stands.
Vec2 Centre(const PaintContext& ctx) {
    if (ctx.Upright()) return {ctx.bounds.x + ctx.bounds.width / 2, ctx.bounds.y + ctx.bounds.height / 2};
    return ctx.world.Apply({ctx.local.x + ctx.local.width / 2, ctx.local.y + ctx.local.height / 2});
}

// A part turned, scaled or slanted with its bone: its corners through the bone's transform.
void PaintTurned(PaintContext& ctx, const std::optional<Sprite>& sprite, Vec2 origin, float k, const Affine2& m,
                 Vec2 size, Color tint) {
    if (size.x <= 0 || size.y <= 0) return;
    Color c = tint;
    if (!sprite || !sprite->hasPicture) c = MultiplyColor(c, sprite ? sprite->placeholder : Color::White());
    c = ctx.Fade(c);
    if (c.a == 0) return;
    auto corner = [&](float x, float y) { return ctx.ToPixel(origin + m.Apply({x * size.x, y * size.y}) * k); };
    TransformedImageCommand image;
    if (sprite) image.sprite = sprite->ref;
    image.topLeft = corner(-0.5f, 0.5f);
    image.topRight = corner(0.5f, 0.5f);
    image.bottomLeft = corner(-0.5f, -0.5f);
    image.tint = c;
    ctx.list.TransformedImage(std::move(image));
}

}  // namespace

void SkeletonGraphic::Paint(PaintContext& ctx) const {
    const Node* n = node();
    const Skeleton* skeleton = n ? n->GetComponent<Skeleton>() : nullptr;
    if (!skeleton) return;
    // On a turned node every part also turns with the node (and its parents).
    const bool upright = ctx.Upright();
    const float k = upright ? DrawnScale(*n, ctx.bounds) : 1.f;
    const Affine2 node = upright ? Affine2{} : Linear(ctx.world);
    const Vec2 origin = Centre(ctx);
    const Color tint = MultiplyColor(MultiplyColor(color, transitionTint), skeleton->color);
    for (const Skeleton::SlotPose& pose : skeleton->Pose()) {
        const SkeletonPicture& p = *pose.picture;
        std::optional<Sprite> sprite;
        if (auto given = pictures.find(pose.attachment); given != pictures.end())
            sprite = given->second;
        else if (!p.atlas.empty() || !p.sprite.empty())
            sprite = Atlases::GetSprite(p.atlas, p.sprite);
        // Upright parts stay plain pictures: cheaper to draw, and exact on whole pixels.
        if (upright && KeepsUpright(pose.transform))
            PaintSprite(ctx, sprite, origin + pose.center * k,
                        {p.size.x * pose.scale.x * k, p.size.y * pose.scale.y * k}, tint);
        else
            PaintTurned(ctx, sprite, origin, k, node * pose.transform, p.size, tint);
    }
}

void ParticleGraphic::Paint(PaintContext& ctx) const {
    const Node* n = node();
    const ParticleSystem* system = n ? n->GetComponent<ParticleSystem>() : nullptr;
    if (!system) return;
    const bool upright = ctx.Upright();
    const float k = upright ? DrawnScale(*n, ctx.bounds) : 1.f;
    const Affine2 node = Linear(ctx.world);
    const Vec2 origin = Centre(ctx);
    const ParticleEmission& e = system->emission;
    const Color base = MultiplyColor(color, e.color);
    for (const Particle& p : system->Particles()) {
        Color c = base;
        c.a = static_cast<std::uint8_t>(std::lround(c.a * std::clamp(p.Alpha(e), 0.f, 1.f)));
        const float size = p.Size(e);
        if (upright) {
            PaintPicture(ctx, e.picture, origin + p.position * k, {size * k, size * k}, c);
            continue;
        }
        // On a turned node the emitter's space turns too: each picture is turned with it.
        const std::optional<Sprite> sprite =
            e.picture.Empty() ? std::nullopt : Atlases::GetSprite(e.picture.atlas, e.picture.sprite);
        PaintTurned(ctx, sprite, origin, 1.f, node * Affine2{1, 0, 0, 1, p.position.x, p.position.y}, {size, size}, c);
    }
}

}  // namespace engine
