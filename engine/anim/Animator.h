#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AnimationClips.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator;
class Transform;

// Implemented by a component on the animator's object that sets the look-at target each frame,
// just before the animator turns the head (the animator's inverse-kinematics pass).
class AnimatorIkListener {
public:
    virtual ~AnimatorIkListener() = default;
    virtual void OnAnimatorIk(Animator& animator) = 0;
};

// Moves a character's parts (child objects found by name: "Body", "Head", "ArmL", ...) through
// named states played as procedural clips. Changing state cross-fades: the new state's weight
// rises linearly over the fade while every state still playing shares what is left, in the
// proportions they had when the fade began. Disabled, it holds the last pose.
class Animator final : public Component {
public:
    std::string defaultState = "Idle";

    // Fades to `state` over `duration` seconds (0: at once). An unknown state logs a warning
    // and changes nothing; fading to the state already fading in changes nothing either.
    void CrossFade(std::string_view state, float duration);
    void Play(std::string_view state) { CrossFade(state, 0.0f); }
    bool HasState(std::string_view state) const;
    // The state being faded to (or playing).
    const std::string& CurrentState() const;
    // 0..1; the weights of all states add up to 1.
    float StateWeight(std::string_view state) const;

    // NaN and infinite values are ignored (the parameter keeps its value).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;

    // The head turns towards `position` by `weight` (0..1), within a natural range; a position
    // that is not a number turns it nowhere.
    void SetLookAtPosition(const glm::vec3& position) { _lookAt = position; }
    void SetLookAtWeight(float weight);
    float LookAtWeight() const { return _lookWeight; }

    // Advances the fades and the clips by `dt` seconds and poses the parts; OnFrame calls it
    // with the frame's game time.
    void Advance(float dt);

protected:
    void OnAlive() override;
    void OnFrame() override;

private:
    struct Layer {
        std::string state;
        ClipFunction clip = nullptr;
        float time = 0;
        float weight = 0;
        float startWeight = 0;  // at the start of the current fade
    };
    struct Part {
        WeakRef<Transform> transform;  // unset for a part the character lacks
        glm::vec3 restPosition{0};
        glm::quat restRotation{1, 0, 0, 0};
    };
    Layer MakeLayer(std::string_view state) const;

    void FindParts();
    void ApplyPose();
    void ApplyLookAt();

    std::vector<Layer> _layers;  // the last one is the current state
    float _fadeDuration = 0;
    float _fadeElapsed = 0;
    std::map<std::string, float, std::less<>> _floats;
    Part _parts[kBodyPartCount];
    glm::vec3 _lookAt{0};
    float _lookWeight = 0;
    // Far from the eye: frames since the last pose, and the game time they took.
    static constexpr int kFarPoseEvery = 4;
    int _farFrames = 0;
    float _unposedTime = 0;
};

}  // namespace engine
