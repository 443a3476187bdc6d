/*
 * Helpers for the stations' trigger zones: two read who entered from the trigger's info, and three
 * send coins flying through the animation service. They keep no state and pass transforms as weak
 * references.
 */
#include "garage/areas/AreaZone.h"

#include "core/interfaces/IAnimationService.h"
#include "core/registry/ObservableService.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Garage::Areas {

using Animation::IAnimationService;
using KelCommon::Core::ObservableService;
using TransformRef = engine::WeakRef<engine::Transform>;

// The collider is held weakly, so one that is already gone counts as no player.
bool IsPlayerEntry(const TriggerGarageInfo& info) {
    const engine::Collider* body = info.collider.Get();
    return body && body->GetObject().CompareTag("Player");
}

// Gives an empty reference when the collider is gone, so callers need not check it first.
TransformRef EntrantTransform(const TriggerGarageInfo& info) {
    const engine::Collider* body = info.collider.Get();
    return body ? TransformRef::To(&body->GetTransform()) : TransformRef();
}

// This and the two flights below only start an animation; they change no balance, so the amount
// must be booked by the caller.
void FlyCoinsToStation(const TransformRef& from, const TransformRef& to, int32_t amount) {
    ObservableService<IAnimationService>::Try(
        [&](IAnimationService& animation) { animation.AnimateObject1(from, to, amount); });
}

void FlyDeposit(const TransformRef& from, const TransformRef& to, int32_t amount) {
    ObservableService<IAnimationService>::Try(
        [&](IAnimationService& animation) { animation.AnimateDeposit(from, to, amount); });
}

void FlyWithdraw(const TransformRef& from, const TransformRef& to, int32_t amount) {
    ObservableService<IAnimationService>::Try(
        [&](IAnimationService& animation) { animation.AnimateWithdraw(from, to, amount); });
}

}  // namespace Garage::Areas
