#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

template <typename Visit>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Visit visit) {
    if (!withChildren) {
        visit(*this);
        return;
    }
    for (ParticleSystem* system : GetObject().FindComponentsInChildren<ParticleSystem>()) visit(*system);
}

void ParticleSystem::OnAlive() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnFrame() {
    Simulate(GetTime().DeltaTime());
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s._playing) return;
        s._playing = true;
        s._time = 0;
        s._emitCarry = 0;
        // Bursts at time 0 go off with the first step, from wherever the object is by then.
        s._startPending = true;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& s) {
        s._playing = false;
        if (clear) s._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

float ParticleSystem::Random01() {
    return float(_random() - _random.min()) / float(_random.max() - _random.min());
}

void ParticleSystem::Emit(int count) {
    const Transform& transform = GetTransform();
    const glm::vec3 origin = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && int(_particles.size()) < maxParticles; ++i) {
        // A direction within the cone around local up, spread evenly over the cap's area.
        const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(spread));
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = 2.0f * std::numbers::pi_v<float> * Random01();
        const glm::vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
        const glm::vec3 direction = rotation * local;
        Particle p;
        p.position = origin + direction * shapeRadius * Random01();
        p.velocity = direction * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = std::max(0.01f, startLifetime);
        _particles.push_back(p);
    }
}

// Continuous emission and the bursts whose times fall in (from, to] of the current cycle.
void ParticleSystem::EmitWithin(float from, float to) {
    if (!emissionEnabled) return;
    for (const ParticleBurst& burst : bursts) {
        if (burst.time > from && burst.time <= to) Emit(burst.count);
    }
    if (to > from && from >= 0 && rateOverTime > 0 && std::isfinite(rateOverTime)) {
        // No more than the system can hold: a huge rate must not overflow the count.
        _emitCarry = std::min(_emitCarry + rateOverTime * (to - from), float(std::max(0, maxParticles)));
        const int whole = int(_emitCarry);
        _emitCarry -= float(whole);
        Emit(whole);
    }
}

void ParticleSystem::Simulate(float dt) {
    // An endless step would never leave the cycle loop below.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    const glm::vec3 gravity{0, -9.81f * gravityModifier, 0};
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!_playing) return;
    if (_startPending) {
        _startPending = false;
        EmitWithin(-1.0f, 0.0f);
    }
    const float cycle = std::max(0.01f, duration);
    float from = _time, to = _time + dt;
    while (to > cycle) {
        EmitWithin(from, cycle);
        if (!looping) {
            _playing = false;
            _time = cycle;
            return;
        }
        to -= cycle;
        from = 0;
        // A new cycle: its burst at time 0 goes off too.
        EmitWithin(-1.0f, 0.0f);
    }
    EmitWithin(from, to);
    _time = to;
}

}  // namespace engine
