#pragma once

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/ImageFile.h"

namespace engine {
class World;
}

namespace testing_support {

// Renders one frame of `world` offscreen at `size` to `dir`/`name`.png, reads it back, and keeps a
// copy under $CABYARD_BINARY_DIR/screenshots (when that is set) for people to look at. A failed
// render or read is reported as a test failure and leaves the image empty.
engine::Image RenderAndKeep(engine::World& world, glm::ivec2 size, const std::filesystem::path& dir,
                            const std::string& name);

}  // namespace testing_support
