#pragma once
// The particle-effect stand-in: an effect that plays for its duration (or loops) and can be
// started and stopped with the effects below it. Its settings come from a small JSON asset:
//   {"duration": 1.5, "loop": false, "playOnEnable": true}
// Deactivating its node stops it.
#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/media/animation_step.h"

namespace engine {

class ParticleSystem : public Cloneable<ParticleSystem>, public Animated {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);  // the settings; not playing
    ~ParticleSystem() override;

    float duration = 1;
    bool loop = false;
    bool playOnEnable = false;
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

    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;

private:
    void PlaySelf();
    void StopSelf();

    bool playing_ = false;
    float time_ = 0;
    int plays_ = 0;
};

}  // namespace engine
