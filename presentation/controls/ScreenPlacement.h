#pragma once

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
}

namespace KelCommon::Controls {

// Moves an interface element (by its anchored position) so that its pivot sits at a screen
// point, given in render pixels from the bottom-left. False when it is on no screen canvas.
bool PlaceAtScreenPoint(engine::RectTransform& element, glm::vec2 screenPixels);

}  // namespace KelCommon::Controls
