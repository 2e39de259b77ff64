#include "engine/media/particle_system.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/media/media_data.h"

namespace engine {
namespace {

struct Settings {
    float duration = 1;
    bool loop = false;
    bool playOnEnable = false;
};

void ForEachBelow(Node* node, const std::function<void(ParticleSystem&)>& fn) {
    for (int i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->Child(i);
        for (ParticleSystem* p : child->GetComponents<ParticleSystem>()) fn(*p);
        ForEachBelow(child, fn);
    }
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Cloneable<ParticleSystem>(o), duration(o.duration), loop(o.loop), playOnEnable(o.playOnEnable) {}

ParticleSystem::~ParticleSystem() { AnimationStep::Remove(this); }

bool ParticleSystem::LoadSettings(std::string_view assetPath) {
    auto settings = media::LoadCached<Settings>(assetPath, [](std::string_view path) -> std::shared_ptr<Settings> {
        auto json = media::LoadJson(path);
        if (!json) return nullptr;
        const auto d = json->is_object() ? json->value("duration", nlohmann::json(1.0)) : nlohmann::json();
        if (!d.is_number() || d.get<double>() < 0) {
            Log::Error("Particle settings " + std::string(path) + ": no duration in seconds");
            return nullptr;
        }
        return std::make_shared<Settings>(
            Settings{d.get<float>(), json->value("loop", false), json->value("playOnEnable", false)});
    });
    if (!settings) return false;
    duration = settings->duration;
    loop = settings->loop;
    playOnEnable = settings->playOnEnable;
    return true;
}

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (withChildren && node()) ForEachBelow(node(), [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
    StopSelf();
    if (withChildren && node()) ForEachBelow(node(), [](ParticleSystem& p) { p.StopSelf(); });
}

void ParticleSystem::PlaySelf() {
    if (!IsActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
    ++plays_;
}

void ParticleSystem::StopSelf() {
    if (!playing_) return;
    playing_ = false;
    if (stopped) stopped(*this);
}

void ParticleSystem::OnEnable() {
    AnimationStep::Add(this);
    if (playOnEnable) PlaySelf();
}

void ParticleSystem::OnDisable() {
    AnimationStep::Remove(this);
    playing_ = false;
    time_ = 0;
}

void ParticleSystem::Advance(float seconds) {
    if (!playing_) return;
    time_ += seconds;
    if (time_ < duration) return;
    if (loop) time_ = duration > 0 ? std::fmod(time_, duration) : 0;
    else StopSelf();
}

}  // namespace engine
