#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/text/TextureAtlas.h"

namespace engine {

// An image the interface draws, held in the shared interface atlas. A sliced sprite keeps its
// corners at their own size and stretches its edges and middle: rounded panels of any size.
struct Sprite {
    std::string name;
    AtlasRegion region;
    glm::vec2 size{0};    // pixels
    glm::vec4 border{0};  // pixels kept unstretched: left, bottom, right, top
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

using SpriteHandle = std::shared_ptr<const Sprite>;

}  // namespace engine
