/*
 * Drives a particle system from bound values: playing and stopping it, switching its emission, and
 * setting its start colour directly or through a gradient.
 */
#include "presentation/binders/ParticleBinders.h"

namespace KelCommon::Binders {

void ZBindParticleActive::SetValue(const bool& value) {
    engine::ParticleSystem* particles = TargetComponent();
    if (!particles) return;
    if (value == invert) {
        particles->Stop(true);
    } else {
        particles->Play(true);
    }
}

void ZBindParticleColor::SetValue(const engine::Color& value) {
    if (engine::ParticleSystem* particles = TargetComponent()) particles->startColor = value;
}

void ZBindParticleEmission::SetValue(const bool& value) {
    if (engine::ParticleSystem* particles = TargetComponent()) particles->emissionEnabled = value;
}

void ZBindParticleTransparency::SetValue(const float& value) {
    // Replaces the whole start colour, alpha included, so if ZBindParticleColor drives the same
    // system, whichever value was applied last shows.
    if (engine::ParticleSystem* particles = TargetComponent())
        particles->startColor = colorRange.Evaluate(value);
}

}  // namespace KelCommon::Binders
