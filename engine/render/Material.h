#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface looks: a flat colour, optionally multiplied by a texture whose coordinates are
// scaled and then offset, lit by the scene's light unless `unlit`. A transparent material blends
// by the colour's alpha and is drawn after the opaque ones, farthest first.
struct Material {
    Color color;
    std::shared_ptr<const Texture> texture;
    glm::vec2 textureOffset{0, 0};
    glm::vec2 textureScale{1, 1};
    bool transparent = false;
    bool unlit = false;
};

}  // namespace engine
