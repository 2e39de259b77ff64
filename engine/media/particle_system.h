#pragma once
// A particle effect: it plays for its duration (or loops) and can be started and stopped with
// the effects below it. While it plays it emits particles (a burst at each start, a rate after),
// each of which flies, falls, grows or shrinks and fades over its lifetime; stopped, it emits no
// more and the ones in flight live out their time. Settings come from a small JSON asset:
//   {"duration": 1.5, "loop": false, "playOnEnable": true,
//    "emit": {"burst": 12, "rate": 0, "life": [0.6, 1.2], "speed": [80, 160], "angle": [60, 120],
//             "gravity": 120, "size": [28, 10], "alpha": [1, 0], "area": [40, 10],
//             "sprite": {"atlas": "Assets/GameAssets/Atlas/FX.json", "name": "heart"}, "seed": 3}}
// Positions are in the node's space around its rect's centre. Deactivating the node stops it and
// clears what was in flight.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/media/animation_step.h"
#include "engine/render/color.h"
#include "engine/render/draw_list.h"

namespace engine {

struct ParticleEmission {
    int burst = 0;                       // particles at each start
    float rate = 0;                      // particles a second while playing
    float lifeMin = 1, lifeMax = 1;      // seconds
    float speedMin = 0, speedMax = 0;    // units a second
    float angleMin = 0, angleMax = 360;  // degrees, anticlockwise from the right
    float gravity = 0;                   // units a second squared, downwards
    float sizeStart = 16, sizeEnd = 16;
    float alphaStart = 1, alphaEnd = 0;
    Vec2 area{0, 0};  // particles start anywhere in this box around the centre
    SpriteRef picture;
    Color color = Color::White();
    std::uint32_t seed = 1;  // each run of the effect draws the same particles
    int maxParticles = 200;
};

struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1;
    float Progress() const { return life > 0 ? age / life : 1.f; }
    float Size(const ParticleEmission& e) const { return e.sizeStart + (e.sizeEnd - e.sizeStart) * Progress(); }
    float Alpha(const ParticleEmission& e) const { return e.alphaStart + (e.alphaEnd - e.alphaStart) * Progress(); }
};

class ParticleSystem : public Cloneable<ParticleSystem>, public Animated {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);  // the settings; not playing
    ~ParticleSystem() override;

    float duration = 1;
    bool loop = false;
    bool playOnEnable = false;
    ParticleEmission emission;
    // When it stops: its duration has run out, or Stop().
    std::function<void(ParticleSystem&)> stopped;

    bool LoadSettings(std::string_view assetPath);

    // Starts from the beginning (again, when playing); with children: every effect below too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    // Seconds into the current run.
    float time() const { return time_; }
    // Runs started since the component was made.
    int PlayCount() const { return plays_; }
    // The particles in flight, oldest first.
    const std::vector<Particle>& Particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;

private:
    void PlaySelf();
    void StopSelf();
    void Emit(int count);
    float Uniform(float min, float max);

    bool playing_ = false;
    float time_ = 0;
    int plays_ = 0;
    std::vector<Particle> particles_;
    float emitCarry_ = 0;  // the fraction of a particle the rate owes
    std::uint32_t random_ = 1;
};

}  // namespace engine
