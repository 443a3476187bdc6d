/*
 * Computes character poses from sines of the time spent in a state. Each clip is a stateless
 * function that writes only the parts it moves, as turns and offsets from rest; the rest pose is
 * added by the Animator, which also blends clips by weight. BuiltInClips maps state names to these
 * functions.
 */
#include "engine/anim/AnimationClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
using Parameter = ClipParameter;

// For a limb hanging below its joint, a negative angle swings it towards +z, the way the character
// faces; a positive one tips the head forward.
glm::quat AboutX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}
// A positive angle swings a hanging limb towards +x, so mirrored arms take opposite signs.
glm::quat AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

void Idle(float t, const Parameter&, CharacterPose& pose) {
    const float breath = std::sin(t * 2.0f * pi / 3.0f);
    pose[BodyPart::Body].offset.y = 0.015f * breath;
    pose[BodyPart::ArmL].rotation = AboutZ(-4.0f - 2.0f * breath);
    pose[BodyPart::ArmR].rotation = AboutZ(4.0f + 2.0f * breath);
}

void Walk(float t, const Parameter& parameter, CharacterPose& pose) {
    // Speed widens the swing but leaves the rhythm alone, so changing it mid-walk never makes the
    // phase jump. At the cap of 1.5 the legs reach 48 degrees; at 0 only the arms' 5 degree spread
    // remains.
    const float stride = std::clamp(parameter("Speed", 1.0f), 0.0f, 1.5f);
    const float phase = t * 2.0f * pi * 1.8f;  // steps a second, both legs
    const float swing = std::sin(phase);
    pose[BodyPart::LegL].rotation = AboutX(32.0f * stride * swing);
    pose[BodyPart::LegR].rotation = AboutX(-32.0f * stride * swing);
    // Each arm swings against the leg on its own side. The sideways spread is applied first, then
    // the swing.
    pose[BodyPart::ArmL].rotation = AboutX(-26.0f * stride * swing) * AboutZ(-5.0f);
    pose[BodyPart::ArmR].rotation = AboutX(26.0f * stride * swing) * AboutZ(5.0f);
    // The body rises as each leg passes under it: twice per cycle.
    pose[BodyPart::Body].offset.y = 0.05f * stride * std::abs(std::cos(phase));
    pose[BodyPart::Head].rotation = AboutX(3.0f * stride * std::sin(2.0f * phase));
}

void Greeting(float t, const Parameter&, CharacterPose& pose) {
    const float wave = std::sin(t * 2.0f * pi * 2.2f);
    // The raised arm waves between 132 and 168 degrees, 2.2 times a second, while the head tilts
    // the opposite way.
    pose[BodyPart::ArmR].rotation = AboutZ(150.0f + 18.0f * wave);
    pose[BodyPart::ArmL].rotation = AboutZ(-6.0f);
    pose[BodyPart::Head].rotation = AboutZ(-6.0f * wave);
    pose[BodyPart::Body].offset.y = 0.01f * std::sin(t * 2.0f * pi);
}

void Seat(float t, const Parameter&, CharacterPose& pose) {
    pose[BodyPart::LegL].rotation = AboutX(-88.0f);
    pose[BodyPart::LegR].rotation = AboutX(-88.0f);
    pose[BodyPart::ArmL].rotation = AboutX(-40.0f);
    pose[BodyPart::ArmR].rotation = AboutX(-40.0f);
    pose[BodyPart::Body].offset.y = -0.35f + 0.01f * std::sin(t * 2.0f * pi / 3.0f);
}

void Happy(float t, const Parameter&, CharacterPose& pose) {
    // The absolute value turns each half wave into a hop, giving 2.4 hops a second with a sharp
    // bounce at the ground. At the top the arms are at 140 degrees, on landing at 155.
    const float hop = std::abs(std::sin(t * pi * 2.4f));
    pose[BodyPart::Body].offset.y = 0.35f * hop;
    pose[BodyPart::ArmL].rotation = AboutZ(-155.0f + 15.0f * hop);
    pose[BodyPart::ArmR].rotation = AboutZ(155.0f - 15.0f * hop);
    pose[BodyPart::LegL].rotation = AboutX(-20.0f * hop);
    pose[BodyPart::LegR].rotation = AboutX(-20.0f * hop);
    pose[BodyPart::Head].rotation = AboutX(-10.0f * hop);
}

void Sad(float t, const Parameter&, CharacterPose& pose) {
    const float sway = std::sin(t * 2.0f * pi / 2.5f);
    pose[BodyPart::Head].rotation = AboutX(28.0f) * AboutZ(4.0f * sway);
    pose[BodyPart::Body].rotation = AboutX(10.0f);
    pose[BodyPart::Body].offset.y = -0.04f;
    pose[BodyPart::ArmL].rotation = AboutZ(2.0f) * AboutX(6.0f);
    pose[BodyPart::ArmR].rotation = AboutZ(-2.0f) * AboutX(6.0f);
}

}  // namespace

// The transparent comparator lets callers look up a string_view directly. Names must match
// exactly, and Animator checks HasState before it dereferences a lookup.
const std::map<std::string, ClipFunction, std::less<>>& BuiltInClips() {
    static const std::map<std::string, ClipFunction, std::less<>> clips = {
        {"Idle", Idle}, {"Walk", Walk},   {"Greeting", Greeting},
        {"Seat", Seat}, {"Happy", Happy}, {"Sad", Sad}};
    return clips;
}

}  // namespace engine
