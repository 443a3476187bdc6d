#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine {
class Input;
class SceneObject;
}  // namespace engine

namespace app {

// Taps an on-screen control as a finger would: down on one frame, up on the next, at the
// control's centre.
class ControlTapper {
public:
    // Starts a tap; false when the object is not a visible control on a screen canvas.
    bool Tap(const engine::SceneObject& control, engine::Input& input);
    // Lifts the finger of a tap started last frame; true while a tap is under way.
    bool Busy(engine::Input& input);

private:
    std::optional<glm::vec2> _down;
};

}  // namespace app
