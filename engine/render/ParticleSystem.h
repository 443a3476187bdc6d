#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

struct Particle {
    glm::vec3 position;  // world space
    glm::vec3 velocity;
    Color color;
    float size = 0;
    float age = 0;
    float lifetime = 1;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of the main duration
    int count = 10;

    template <typename Table>
    static void DescribeFields(Table& table) {
        table.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
    }
};

// Puffs of smoke, sparks, confetti: particles simulated on the CPU in world space and drawn as
// soft camera-facing discs. Emits continuously (rate per second) and in bursts within each
// cycle of `duration`; without `looping` it emits for one cycle and then lets the particles
// live out. Play and Stop reach child particle systems too, as effects are built from several.
class ParticleSystem final : public Component {
public:
    // Main settings.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float startSize = 0.3f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // 1 = full gravity (9.81 down)
    int maxParticles = 300;
    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts;
    // Shape: particles start within `shapeRadius` of the object and fly out within a cone of
    // `coneAngle` degrees around its up axis (180: every direction).
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;
    // Over each particle's life: size multiplied towards `endSize`, alpha towards `endAlpha`.
    float endSize = 1.0f;
    float endAlpha = 0.0f;

    void Play(bool withChildren = true);
    // Stops emitting; particles already out live on (or vanish at once with `clear`).
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return _playing; }
    // Playing, or particles still out.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    float Time() const { return _time; }

    // One simulation step of `dt` seconds; OnFrame calls it with the frame's game time.
    void Simulate(float dt);
    void Seed(uint32_t seed) { _random.seed(seed); }

protected:
    void OnAlive() override;
    void OnFrame() override;

private:
    template <typename Visit>
    void ForSelfAndChildren(bool withChildren, Visit visit);
    void EmitWithin(float from, float to);
    float Random01();

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _startPending = false;
    float _time = 0;  // seconds since Play, in the current cycle
    float _emitCarry = 0;
    std::minstd_rand _random{12345};
};

}  // namespace engine
