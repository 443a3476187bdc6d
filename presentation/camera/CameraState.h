#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Trackable.h"
#include "engine/prefab/FieldTable.h"
#include "engine/scene/Transform.h"

namespace Core::View {

// How the camera frames a player: what it follows, the focus point's offset from it, the turn
// after the target's heading, how far behind the focus point it sits and how fast it converges.
// Each player model carries one, set in its prefab.
struct CameraState {
    engine::WeakRef<engine::Transform> target;
    glm::vec3 positionOffset{0.0f, 1.0f, 0.0f};
    glm::quat rotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    float distance = 10.0f;
    float speed = 1.0f;

    static void DescribeFields(engine::FieldTable<CameraState>& table) {
        table.Field("target", &CameraState::target)
            .Field("positionOffset", &CameraState::positionOffset)
            .Field("rotationOffset", &CameraState::rotationOffset)
            .Field("distance", &CameraState::distance)
            .Field("speed", &CameraState::speed);
    }
};

}  // namespace Core::View
