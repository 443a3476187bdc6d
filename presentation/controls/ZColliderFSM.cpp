/*
 * Funnels trigger entries and collisions into one kind of signal for the host model.
 */
#include "presentation/controls/ZColliderFSM.h"

#include "core/signals/SignalTrigger.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace KelCommon::Controls {

void ZColliderFSM::SendEnter(engine::Collider* other) const {
    // The other collider travels as a weak reference, so the signal does not keep it alive.
    Emit(SignalTrigger{key, engine::WeakRef<engine::Collider>::To(other), TriggerState::Enter});
}

void ZColliderFSM::OnTriggerEnter(engine::Collider& other) {
    SendEnter(&other);
}

void ZColliderFSM::OnCollision(const engine::Collision& collision) {
    SendEnter(collision.collider);
}

}  // namespace KelCommon::Controls
