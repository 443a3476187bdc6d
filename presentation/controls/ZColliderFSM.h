#pragma once

#include <string>

#include "presentation/controls/ZSignalEmitter.h"

namespace KelCommon::Controls {

// Tells its host model when a body touches it: a SignalTrigger carrying `key` and the other
// collider, with Enter both for a collision and for entering its trigger volume. Leaving sends
// nothing.
class ZColliderFSM final : public ZSignalEmitter {
public:
    std::string key;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollision(const engine::Collision& collision) override;

private:
    void SendEnter(engine::Collider* other) const;
};

}  // namespace KelCommon::Controls
