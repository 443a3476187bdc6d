#pragma once

#include "core/interfaces/ICompass.h"
#include "engine/base/Trackable.h"

namespace City::Compass {

// What the on-screen pointer turns towards: the customer point of the ride, or a tutorial target.
// A global model, made at start-up; it lives here rather than beside the pointer because the
// installer that makes it may not reach into the city's library.
class ModelCompass final : public ICompass, public engine::Trackable {
public:
    engine::WeakRef<engine::Transform> Target() const override { return _target; }
    void SetTarget(engine::WeakRef<engine::Transform> target) override { _target = target; }

private:
    engine::WeakRef<engine::Transform> _target;
};

}  // namespace City::Compass
