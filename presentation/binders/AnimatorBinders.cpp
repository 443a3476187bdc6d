/*
 * Applies bound values to an Animator: switching it, easing a float after each frame, and aiming
 * the look during its IK callback.
 */
#include "presentation/binders/AnimatorBinders.h"

#include <cmath>

#include "engine/time/Time.h"

namespace KelCommon::Binders {

void ZBindAnimatorActive::SetValue(const bool& value) {
    if (engine::Animator* animator = TargetComponent()) animator->SetEnabled(value != invert);
}

void ZBindAnimatorFloat::OnAfterFrame() {
    if (!Observable()) return;
    const float step = kSpeed * GetTime().DeltaTime();
    const float remaining = _targetVal - _curVal;
    // Snaps once the rest fits in one step, or the value would swing about its target: at 0.02 s a
    // step is 0.2, so 0.9 becomes 1.0, not 1.1.
    if (std::abs(remaining) <= step) {
        _curVal = _targetVal;
    } else {
        _curVal += remaining > 0 ? step : -step;
    }
    if (engine::Animator* animator = TargetComponent()) animator->SetFloat(animParam, _curVal);
}

void ZBindAnimatorLook::OnAnimatorIk(engine::Animator& animator) {
    engine::Transform* target = lookTarget.Get();
    if (!target) return;
    animator.SetLookAtPosition(target->Position());
    animator.SetLookAtWeight(lookWeight);
}

}  // namespace KelCommon::Binders
