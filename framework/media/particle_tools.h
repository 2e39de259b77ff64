#pragma once
// A timed particle sequence on an effect: each time its node becomes active it starts the listed
// particle systems one after another, each after its own delay, for `playCount` passes (at least
// one) with a pause after each pass. Deactivating the node ends the sequence.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/media/particle_system.h"

namespace Framework {

struct ParticleStur {
    engine::Handle<engine::ParticleSystem> particle;
    float delayTime = 0;  // seconds before it starts
};

class ParticleTools : public engine::Component {
public:
    std::vector<ParticleStur> particleSturs;
    int playCount = 1;
    float playDelayTime = 0;  // seconds after each pass

    // Passes started in the current (or last) sequence.
    int runIndex() const { return _runindex; }
    bool IsRunning() const { return _job && !_job.IsDone(); }

    void OnEnable() override;
    void OnDisable() override;
    ~ParticleTools() override;

private:
    engine::Task PlaySequence();

    engine::TaskRef _job;
    int _runindex = 0;
};

}  // namespace Framework
