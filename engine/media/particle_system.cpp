/*
 * Simulates a particle emitter and reads its settings from cached JSON. PlaySelf rewinds the
 * clock, reseeds the generator and emits the burst; Advance then moves the particles in flight,
 * drops the expired ones, emits what the rate owes and ends or wraps the run. Enabling joins the
 * shared animation step and disabling leaves it. Loaded settings are copied into the component, so
 * editing its fields does not change the cached ones.
 */
#include "engine/media/particle_system.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "engine/media/media_data.h"

namespace engine {
namespace {

struct Settings {
    float duration = 1;
    bool loop = false;
    bool playOnEnable = false;
    ParticleEmission emission;
};

// A [min, max] pair of numbers, or one number for both; false when it is neither.
bool ReadRange(const nlohmann::json& j, const char* key, float& min, float& max) {
    auto it = j.find(key);
    // A missing key succeeds and keeps the caller's defaults. The order of a pair is not checked
    // here, because size and alpha use it as start and end: [28, 10] shrinks.
    if (it == j.end()) return true;
    if (it->is_number()) {
        min = max = it->get<float>();
        return true;
    }
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
    min = (*it)[0].get<float>();
    max = (*it)[1].get<float>();
    return true;
}

bool ReadEmission(const nlohmann::json& j, ParticleEmission& e) {
    if (!j.is_object()) return false;
    e.burst = j.value("burst", 0);
    e.rate = j.value("rate", 0.0f);
    e.gravity = j.value("gravity", 0.0f);
    e.seed = j.value("seed", 1u);
    e.maxParticles = j.value("max", 200);
    float ax = 0, ay = 0;
    if (!ReadRange(j, "life", e.lifeMin, e.lifeMax) || !ReadRange(j, "speed", e.speedMin, e.speedMax) ||
        !ReadRange(j, "angle", e.angleMin, e.angleMax) || !ReadRange(j, "size", e.sizeStart, e.sizeEnd) ||
        !ReadRange(j, "alpha", e.alphaStart, e.alphaEnd) || !ReadRange(j, "area", ax, ay))
        return false;
    e.area = {ax, ay};
    // A sprite that is not an object or a colour that does not parse is passed over, and the
    // default stays.
    if (auto s = j.find("sprite"); s != j.end() && s->is_object())
        e.picture = {s->value("atlas", std::string()), s->value("name", std::string()), {}};
    if (auto c = j.find("color"); c != j.end() && c->is_string())
        if (auto parsed = Color::FromHex(c->get<std::string>())) e.color = *parsed;
    // A life above zero keeps the division in Particle::Progress meaningful.
    return e.burst >= 0 && e.rate >= 0 && e.lifeMin > 0 && e.lifeMax >= e.lifeMin;
}

// Depth first, parents before their children. The node itself is not visited, so other systems
// beside the caller are not reached.
void ForEachBelow(Node* node, const std::function<void(ParticleSystem&)>& fn) {
    for (int i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->Child(i);
        for (ParticleSystem* p : child->GetComponents<ParticleSystem>()) fn(*p);
        ForEachBelow(child, fn);
    }
}

}  // namespace

// The copy starts idle with no particles, and without the stopped callback, so it does not notify
// the original's listener.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Cloneable<ParticleSystem>(o),
      duration(o.duration),
      loop(o.loop),
      playOnEnable(o.playOnEnable),
      emission(o.emission) {}

ParticleSystem::~ParticleSystem() { AnimationStep::Remove(this); }

bool ParticleSystem::LoadSettings(std::string_view assetPath) {
    // LoadCached keeps only non-null results, so a failed load is tried again on the next call.
    auto settings = media::LoadCached<Settings>(assetPath, [](std::string_view path) -> std::shared_ptr<Settings> {
        auto json = media::LoadJson(path);
        if (!json) return nullptr;
        // An object without a duration gets 1 second; any other root becomes null and fails the
        // number test.
        const auto d = json->is_object() ? json->value("duration", nlohmann::json(1.0)) : nlohmann::json();
        if (!d.is_number() || d.get<double>() < 0) {
            Log::Error("Particle settings " + std::string(path) + ": no duration in seconds");
            return nullptr;
        }
        auto s = std::make_shared<Settings>(
            Settings{d.get<float>(), json->value("loop", false), json->value("playOnEnable", false), {}});
        if (auto e = json->find("emit"); e != json->end() && !ReadEmission(*e, s->emission)) {
            Log::Error("Particle settings " + std::string(path) + ": bad \"emit\"");
            return nullptr;
        }
        return s;
    });
    if (!settings) return false;
    duration = settings->duration;
    loop = settings->loop;
    playOnEnable = settings->playOnEnable;
    emission = settings->emission;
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
    // A play request on an inactive component is dropped, not remembered.
    if (!IsActiveAndEnabled()) return;
    playing_ = true;
    // Particles of an earlier run are left in flight and count towards maxParticles.
    time_ = 0;
    ++plays_;
    // Xorshift stays at 0 once it is 0, so that seed becomes 1.
    random_ = emission.seed ? emission.seed : 1;
    emitCarry_ = 0;
    Emit(emission.burst);
}

float ParticleSystem::Uniform(float min, float max) {
    // xorshift32: the same seed gives the same run.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // 24 bits fit a float exactly, so f is in [0, 1). Bits of 0x800000 give 0.5, which turns 60 to
    // 120 into 90.
    const float f = static_cast<float>(random_ & 0xFFFFFF) / static_cast<float>(0x1000000);
    return min + (max - min) * f;
}

void ParticleSystem::Emit(int count) {
    // What the cap cuts off is lost, not owed: with 198 alive and a cap of 200, Emit(5) makes 2.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < emission.maxParticles; ++i) {
        Particle p;
        // An area of 40 draws from -40 to 40 and halves it, giving -20 to 20. The order of the
        // draws here and below decides what a seed looks like.
        p.position = {Uniform(-emission.area.x, emission.area.x) / 2, Uniform(-emission.area.y, emission.area.y) / 2};
        const float angle = Uniform(emission.angleMin, emission.angleMax) * 3.14159265358979f / 180.0f;
        const float speed = Uniform(emission.speedMin, emission.speedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.life = Uniform(emission.lifeMin, emission.lifeMax);
        particles_.push_back(p);
    }
}

void ParticleSystem::StopSelf() {
    if (!playing_) return;
    // Cleared before the callback, so a handler can start the effect again.
    playing_ = false;
    if (stopped) stopped(*this);
}

void ParticleSystem::OnEnable() {
    AnimationStep::Add(this);
    if (playOnEnable) PlaySelf();
}

void ParticleSystem::OnDisable() {
    AnimationStep::Remove(this);
    // Set directly rather than through StopSelf, so disabling does not call stopped.
    playing_ = false;
    time_ = 0;
    particles_.clear();
}

void ParticleSystem::Advance(float seconds) {
    if (seconds > 0 && !particles_.empty()) {
        // Runs even when not playing, so a stopped effect's particles finish their flight. Those
        // emitted further down first move on the next step.
        for (Particle& p : particles_) {
            p.age += seconds;
            p.velocity.y -= emission.gravity * seconds;
            p.position += p.velocity * seconds;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    }
    if (!playing_) return;
    if (emission.rate > 0 && seconds > 0) {
        emitCarry_ += emission.rate * seconds;
        // At 10 a second and steps of 0.016 the carry grows by 0.16; the seventh step reaches
        // 1.12, emits one and keeps 0.12.
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    time_ += seconds;
    if (time_ < duration) return;
    // With a duration of 1.5, a time of 1.6 wraps to 0.1. Wrapping emits no new burst and does not
    // reseed. A zero duration is kept away from fmod, which would give NaN.
    if (loop)
        time_ = duration > 0 ? std::fmod(time_, duration) : 0;
    else
        StopSelf();
}

}  // namespace engine
