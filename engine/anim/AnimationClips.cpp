#include "engine/anim/AnimationClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
using Parameter = std::function<float(std::string_view, float)>;

glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

void Idle(float t, const Parameter&, CharacterPose& pose) {
    const float breath = std::sin(t * 2.0f * pi / 3.0f);
    pose["Body"].offset.y = 0.015f * breath;
    pose["ArmL"].rotation = AboutZ(-4.0f - 2.0f * breath);
    pose["ArmR"].rotation = AboutZ(4.0f + 2.0f * breath);
}

void Walk(float t, const Parameter& parameter, CharacterPose& pose) {
    const float stride = std::clamp(parameter("Speed", 1.0f), 0.0f, 1.5f);
    const float phase = t * 2.0f * pi * 1.8f;  // steps a second, both legs
    const float swing = std::sin(phase);
    pose["LegL"].rotation = AboutX(32.0f * stride * swing);
    pose["LegR"].rotation = AboutX(-32.0f * stride * swing);
    pose["ArmL"].rotation = AboutX(-26.0f * stride * swing) * AboutZ(-5.0f);
    pose["ArmR"].rotation = AboutX(26.0f * stride * swing) * AboutZ(5.0f);
    // The body rises as each leg passes under it: twice per cycle.
    pose["Body"].offset.y = 0.05f * stride * std::abs(std::cos(phase));
    pose["Head"].rotation = AboutX(3.0f * stride * std::sin(2.0f * phase));
}

void Greeting(float t, const Parameter&, CharacterPose& pose) {
    const float wave = std::sin(t * 2.0f * pi * 2.2f);
    pose["ArmR"].rotation = AboutZ(150.0f + 18.0f * wave);
    pose["ArmL"].rotation = AboutZ(-6.0f);
    pose["Head"].rotation = AboutZ(-6.0f * wave);
    pose["Body"].offset.y = 0.01f * std::sin(t * 2.0f * pi);
}

void Seat(float t, const Parameter&, CharacterPose& pose) {
    pose["LegL"].rotation = AboutX(-88.0f);
    pose["LegR"].rotation = AboutX(-88.0f);
    pose["ArmL"].rotation = AboutX(-40.0f);
    pose["ArmR"].rotation = AboutX(-40.0f);
    pose["Body"].offset.y = -0.35f + 0.01f * std::sin(t * 2.0f * pi / 3.0f);
}

void Happy(float t, const Parameter&, CharacterPose& pose) {
    const float hop = std::abs(std::sin(t * pi * 2.4f));
    pose["Body"].offset.y = 0.35f * hop;
    pose["ArmL"].rotation = AboutZ(-155.0f + 15.0f * hop);
    pose["ArmR"].rotation = AboutZ(155.0f - 15.0f * hop);
    pose["LegL"].rotation = AboutX(-20.0f * hop);
    pose["LegR"].rotation = AboutX(-20.0f * hop);
    pose["Head"].rotation = AboutX(-10.0f * hop);
}

void Sad(float t, const Parameter&, CharacterPose& pose) {
    const float sway = std::sin(t * 2.0f * pi / 2.5f);
    pose["Head"].rotation = AboutX(28.0f) * AboutZ(4.0f * sway);
    pose["Body"].rotation = AboutX(10.0f);
    pose["Body"].offset.y = -0.04f;
    pose["ArmL"].rotation = AboutZ(2.0f) * AboutX(6.0f);
    pose["ArmR"].rotation = AboutZ(-2.0f) * AboutX(6.0f);
}

}  // namespace

const std::map<std::string, ClipFunction, std::less<>>& BuiltInClips() {
    static const std::map<std::string, ClipFunction, std::less<>> clips = {
        {"Idle", Idle}, {"Walk", Walk}, {"Greeting", Greeting}, {"Seat", Seat}, {"Happy", Happy}, {"Sad", Sad}};
    return clips;
}

}  // namespace engine
