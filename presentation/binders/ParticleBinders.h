#pragma once

#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/binders/ColorGradient.h"
#include "presentation/binders/ZBindAbstract.h"

namespace KelCommon::Binders {

// Plays the particle system (children included) while the value differs from `invert`, stops
// its emission otherwise. On binding it shows `def`, not the current value: the effect follows
// the observable only from its next change, so a scene does not start with a burst.
class ZBindParticleActive final : public ZBindAbstract<bool, engine::ParticleSystem> {
public:
    bool invert = false;
    bool def = false;

protected:
    void SetValue(const bool& value) override;
    void ApplyFirstValue(const bool& /*current*/) override { SetValue(def); }
};

class ZBindParticleColor final : public ZBindAbstract<engine::Color, engine::ParticleSystem> {
protected:
    void SetValue(const engine::Color& value) override;
};

class ZBindParticleEmission final : public ZBindAbstract<bool, engine::ParticleSystem> {
protected:
    void SetValue(const bool& value) override;
};

// Colours new particles from `colorRange` at the value (0..1), typically fading them out.
class ZBindParticleTransparency final : public ZBindAbstract<float, engine::ParticleSystem> {
public:
    ColorGradient colorRange;

protected:
    void SetValue(const float& value) override;
};

}  // namespace KelCommon::Binders
