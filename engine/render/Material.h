#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface looks: a flat colour, optionally multiplied by a texture whose coordinates are
// scaled and then offset, lit by the scene's light unless `unlit`. A transparent material blends
// by the colour's alpha and is drawn after the opaque ones, farthest first. An opaque surface
// shades what lies down the light from it unless `castShadows` is off: for what nothing visible
// can lie under, like the town's ground, whose underside would fill the shadow map for nothing.
struct Material {
    Color color;
    std::shared_ptr<const Texture> texture;
    glm::vec2 textureOffset{0, 0};
    glm::vec2 textureScale{1, 1};
    bool transparent = false;
    bool unlit = false;
    bool castShadows = true;
};

}  // namespace engine
