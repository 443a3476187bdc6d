#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// How far one part of a character is turned and moved from its rest pose.
struct PartPose {
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 offset{0};
};

// A character's pose: part name → displacement from rest. Parts absent stay at rest.
using CharacterPose = std::map<std::string, PartPose, std::less<>>;

// A procedural clip: the pose `time` seconds into the state. `parameter(name, fallback)` reads the
// animator's float parameters.
using ClipFunction =
    std::function<void(float time, const std::function<float(std::string_view, float)>& parameter, CharacterPose& pose)>;

// The built-in states of a character built from parts that pivot at their joints: "Body"
// (hips), "Head", "ArmL", "ArmR" (shoulders) and "LegL", "LegR" (hips), each hanging its mesh
// below its own origin. "Idle", "Walk" (stride scaled by the "Speed" parameter when set),
// "Greeting" (waving the right arm), "Seat" (sitting), "Happy" (jumping with arms up) and
// "Sad" (slumped, head down).
const std::map<std::string, ClipFunction, std::less<>>& BuiltInClips();

}  // namespace engine
