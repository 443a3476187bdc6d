#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/prefab/PrefabRef.h"
#include "engine/scene/Component.h"

namespace City::Traffic {

// A looped walking route laid out in a level: `points` in the route object's own frame. When it
// comes alive it places `count` copies of `template` (traffic members) under itself and hands
// each the route in world positions; each member then finds its own start along it. A level
// places a route where a template alone could not carry its path.
class ZNpcRoute final : public engine::Component {
public:
    engine::PrefabRef member;
    int32_t count = 1;
    std::vector<glm::vec3> points;

    // The route in world positions.
    std::vector<glm::vec3> WorldPath() const;

protected:
    void OnAlive() override;
};

}  // namespace City::Traffic
