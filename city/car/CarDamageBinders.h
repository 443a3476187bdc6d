#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/binders/ZBindAbstract.h"

namespace City::Car {

// Damage shown on the car, bound to its health (a fraction of full health): each turns on once
// the health falls to its `hpBorder`.

// Dents the body: blend shape 0 at full weight at or below the border, none above it. It drives
// every skinned mesh at and below its object, so it can sit on the root of a body template.
class ZBindCarBlend final : public KelCommon::Binders::ZBindAbstract<float, engine::SkinnedMeshRenderer> {
public:
    float hpBorder = 0.5f;

protected:
    void SetValue(const float& value) override;
};

// Smoke: its own object is active while the health is below the border. Leave the object active
// in the prefab: the binder binds on its first frame, which an inactive object never has.
class ZBindCarFx final : public KelCommon::Binders::ZBindAbstract<float, engine::ParticleSystem> {
public:
    float hpBorder = 0.3f;

protected:
    // With no health to follow (no garage model, a wrong key) the car does not smoke for good.
    void OnFirstFrame() override;
    void SetValue(const float& value) override;
};

// A loose body part: sits still on the car above the border; at or below it drops off under
// gravity with a hop and a random spin, again for every such value.
class ZBindCarPart final : public KelCommon::Binders::ZBindAbstract<float, engine::Rigidbody> {
public:
    float hpBorder = 0.2f;
    glm::vec3 localPos{0.0f};
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};

protected:
    void OnAlive() override;
    void SetValue(const float& value) override;
};

}  // namespace City::Car
