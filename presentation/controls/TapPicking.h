#pragma once

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace KelCommon::Controls {

// Casts a ray from the registered camera through a screen point (render pixels from the
// bottom-left) and clicks the IClickable on the object of the first collider it hits. A tap on
// nothing, or on something that is not clickable, does nothing. True when something was clicked.
bool ClickObjectAt(engine::World& world, glm::vec2 screenPixels);

}  // namespace KelCommon::Controls
