/*
 * Runs the passes as one coroutine job, started on enable when the list has entries and stopped on
 * disable and on destruction.
 */
#include "framework/media/particle_tools.h"

namespace Framework {

void ParticleTools::OnEnable() {
    if (!particleSturs.empty()) _job = engine::Jobs::Start(PlaySequence());
}

void ParticleTools::OnDisable() {
    _job.Stop();
    _runindex = playCount;
}

ParticleTools::~ParticleTools() { _job.Stop(); }

engine::Task ParticleTools::PlaySequence() {
    _runindex = 0;
    for (;;) {
        for (std::size_t i = 0; i < particleSturs.size(); ++i) {
            // Delays add up within a pass: entries of 0.5 and 1 start 0.5 s and 1.5 s into it.
            co_await engine::WaitSeconds{particleSturs[i].delayTime};
            if (auto* particle = particleSturs[i].particle.Get()) particle->Play(true);
        }
        ++_runindex;
        co_await engine::WaitSeconds{playDelayTime};
        if (_runindex >= playCount) co_return;
    }
}

}  // namespace Framework
