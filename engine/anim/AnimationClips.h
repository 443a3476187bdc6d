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

// The parts of a character built from parts that pivot at their joints, each a child object of
// that name.
enum class BodyPart { Body, Head, ArmL, ArmR, LegL, LegR };
constexpr int kBodyPartCount = 6;
constexpr const char* kBodyPartNames[kBodyPartCount] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};

// A character's pose: each part's displacement from rest. A part a clip leaves alone stays at
// rest. A fixed table, not a map: every walker in town is posed every frame.
struct CharacterPose {
    PartPose parts[kBodyPartCount];
    PartPose& operator[](BodyPart part) { return parts[static_cast<int>(part)]; }
    const PartPose& operator[](BodyPart part) const { return parts[static_cast<int>(part)]; }
};

// A procedural clip: the pose `time` seconds into the state. `parameter(name, fallback)` reads the
// animator's float parameters.
using ClipParameter = std::function<float(std::string_view, float)>;
using ClipFunction = void (*)(float time, const ClipParameter& parameter, CharacterPose& pose);

// The built-in states of a character built from parts that pivot at their joints: "Body"
// (hips), "Head", "ArmL", "ArmR" (shoulders) and "LegL", "LegR" (hips), each hanging its mesh
// below its own origin. "Idle", "Walk" (stride scaled by the "Speed" parameter when set),
// "Greeting" (waving the right arm), "Seat" (sitting), "Happy" (jumping with arms up) and
// "Sad" (slumped, head down).
const std::map<std::string, ClipFunction, std::less<>>& BuiltInClips();

}  // namespace engine
