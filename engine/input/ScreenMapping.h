#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The window shows the rendered frame scaled to fit with bars around (as the renderer blits it).
// Maps a point in window units (as SDL reports the mouse) to render pixels from the frame's
// bottom-left corner, y upwards. `drawable` is the window's size in pixels.
glm::vec2 WindowToRenderPixels(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawable,
                               glm::ivec2 renderSize);

}  // namespace engine
