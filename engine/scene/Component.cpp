/*
 * Turns changes of state into hook calls. Setters only record the state; Refresh compares it with
 * what the hooks were last told and calls those still due, so calling it again without a change
 * does nothing.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}
World& Component::GetWorld() const {
    return _object->GetWorld();
}
const Time& Component::GetTime() const {
    return _object->GetWorld().GetTime();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Refresh();
}

bool Component::IsActiveAndEnabled() const {
    return _enabledDelivered && !_destroying;
}

void Component::Destroy() {
    if (_destroying) return;
    _destroying = true;
    // The flag silences the component at once, while the object keeps it until the world handles
    // the queue.
    _object->GetWorld().QueueDestroy(*this);
}

void Component::Refresh() {
    if (!_alive) {
        if (_destroying || !_object->IsActiveInHierarchy()) return;
        _alive = true;
        _object->GetWorld().Lists().Add(*this);
        OnAlive();
    }
    // Read the state afresh: a hook may just have changed it.
    bool wantEnabled = _enabled && _object->IsActiveInHierarchy() && !Expired();
    if (wantEnabled && !_enabledDelivered) {
        // Recorded before the hook runs, so a SetEnabled(false) inside OnEnabled finds the
        // delivery made and answers it with OnDisabled.
        _enabledDelivered = true;
        if (!_started) _object->GetWorld().Lists().QueueFirstFrame(*this);
        OnEnabled();
    } else if (!wantEnabled && _enabledDelivered) {
        _enabledDelivered = false;
        OnDisabled();
    }
}

}  // namespace engine
