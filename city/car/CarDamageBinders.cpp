/*
 * Drives the car's visible damage from one health value: each binder's SetValue compares it with
 * its own border and sets a dent, smoke or a loose part. Nothing is latched, so health that climbs
 * back above the border restores the whole look.
 */
#include "city/car/CarDamageBinders.h"

#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "presentation/utils/Helpers.h"

namespace City::Car {

namespace {

constexpr float kFullDent = 100.0f;

// A random point inside the unit sphere, by rejection.
glm::vec3 InsideUnitSphere() {
    auto& random = KelCommon::Utils::Helpers::Rnd();
    for (;;) {
        const glm::vec3 p(random.Value() * 2.0f - 1.0f, random.Value() * 2.0f - 1.0f,
                          random.Value() * 2.0f - 1.0f);
        // The sphere fills about 52 % of the cube the point is drawn from, so about two draws are
        // needed on average.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

void ZBindCarBlend::SetValue(const float& value) {
    const float weight = value > hpBorder ? 0.0f : kFullDent;
    for (engine::SkinnedMeshRenderer* mesh :
         GetObject().FindComponentsInChildren<engine::SkinnedMeshRenderer>())
        mesh->SetBlendShapeWeight(0, weight);
}

void ZBindCarFx::OnFirstFrame() {
    ZBindAbstract::OnFirstFrame();
    if (!Observable()) GetObject().SetActive(false);
}

void ZBindCarFx::SetValue(const float& value) {
    // At exactly the border the smoke is still off, while the dent and the loose part already show
    // at theirs.
    GetObject().SetActive(value < hpBorder);
}

// Taken before the first value arrives, since SetValue snaps the part back to this pose.
void ZBindCarPart::OnAlive() {
    localPos = GetTransform().LocalPosition();
    localRot = GetTransform().LocalRotation();
}

void ZBindCarPart::SetValue(const float& value) {
    engine::Rigidbody* part = TargetComponent();
    if (!part) return;
    if (value > hpBorder) {
        part->SetUseGravity(false);
        part->SetKinematic(true);
        GetTransform().SetLocalPose(localPos, localRot);
        return;
    }
    part->SetUseGravity(true);
    part->SetKinematic(false);
    part->AddForce(glm::vec3(0.0f, 1.0f, 0.0f), engine::ForceMode::VelocityChange);
    part->AddTorque(InsideUnitSphere(), engine::ForceMode::VelocityChange);
}

}  // namespace City::Car
