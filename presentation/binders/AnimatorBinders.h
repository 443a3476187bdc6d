#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"
#include "presentation/binders/ZBindAbstract.h"

namespace KelCommon::Binders {

// Runs the animator while the value is true (stops it instead with `invert`).
class ZBindAnimatorActive final : public ZBindAbstract<bool, engine::Animator> {
public:
    bool invert = false;

protected:
    void SetValue(const bool& value) override;
};

// Eases the animator's float parameter `animParam` toward the value, at most 10 units per second
// of game time, so a jump in the value blends the animation instead of popping it.
class ZBindAnimatorFloat final : public ZBindAbstract<float, engine::Animator> {
public:
    std::string animParam;
    float _targetVal = 0.0f;
    float _curVal = 0.0f;

    static constexpr float kSpeed = 10.0f;

protected:
    void SetValue(const float& value) override { _targetVal = value; }
    void OnAfterFrame() override;
};

// Turns the character's head toward the transform the value names, by `lookWeight`.
class ZBindAnimatorLook final : public ZBindAbstract<engine::WeakRef<engine::Transform>, engine::Animator>,
                                public engine::AnimatorIkListener {
public:
    float lookWeight = 0.8f;
    engine::WeakRef<engine::Transform> lookTarget;

    void OnAnimatorIk(engine::Animator& animator) override;

protected:
    void SetValue(const engine::WeakRef<engine::Transform>& value) override { lookTarget = value; }
};

}  // namespace KelCommon::Binders
