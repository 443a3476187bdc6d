#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace engine {

class Driver;
class Input;
class SceneObject;
class World;

// Where a control is on screen: the centre of its rectangle in render pixels from the
// bottom-left (y up), as pointer events count. Nothing when it is not on a screen canvas.
std::optional<glm::vec2> ScreenCenterOf(const SceneObject& object);

// Driver commands that work the interface as a player would:
//   {"cmd":"press","path":"Hud/Buy"}   pointer down on the control's centre, up on the next
//                                       frame (a click when nothing covers it); replies x, y
//   {"cmd":"label","path":"Hud/Cash"}  the text of the Label there
//   {"cmd":"hit","x":..,"y":..}        the path of the topmost control at a screen point, or null
void RegisterUiCommands(Driver& driver, World& world, Input& input);

}  // namespace engine
