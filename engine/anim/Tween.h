#pragma once

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

enum class TweenEase { Linear, OutQuad, InOutQuad };

float ApplyEase(TweenEase ease, float t);

// Punch displacement at progress t (0..1) for a punch of 1: oscillates `vibrato` times with an
// amplitude falling linearly to exactly 0 at t = 1. `elasticity` (0..1) scales the swings to the
// far side of the start: 0 never goes past the start, 1 swings as far back as forwards.
float PunchCurve(float t, int vibrato, float elasticity);

// A running animation of one transform, kept on that transform's object and removed when it ends
// (or when the object goes). Runs on game time.
class Tween : public Component {
public:
    // A duration that is not a positive number ends the tween on its first step.
    explicit Tween(float duration) : _duration(std::isfinite(duration) && duration > 0 ? duration : 0.0f) {}

    // Stops now; with `complete`, first jumps to the end state.
    void Kill(bool complete = false);
    float Duration() const { return _duration; }
    float Elapsed() const { return _elapsed; }
    bool IsComplete() const { return _done; }

protected:
    void OnFrame() override;
    // Sets the transform for progress t (0..1; exactly 1 on the last step).
    virtual void Apply(float t) = 0;

private:
    void Finish();

    float _duration;
    float _elapsed = 0;
    bool _done = false;
};

namespace Tweens {

// Moves the transform's world y to `worldY` over `duration` seconds (x and z stay free).
WeakRef<Tween> MoveY(Transform& transform, float worldY, float duration, TweenEase ease = TweenEase::OutQuad);
// Pushes the local scale by `punch` and lets it spring back, settling exactly at the starting
// scale at the end of `duration`. A punch started while another runs on the same transform
// completes the earlier one first, so the rest scale is never lost.
WeakRef<Tween> PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

}  // namespace Tweens

}  // namespace engine
