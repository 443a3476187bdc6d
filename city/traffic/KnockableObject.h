#pragma once

#include <cstdint>

#include "core/interfaces/IKnockable.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"

namespace City::Traffic {

// A loose street prop (cone, bin, bench): the first ram costs the player rating and car health
// and blows the prop away from the car; a while later the prop is gone. Later rams do nothing.
class KnockableObject final : public engine::Component, public Car::IKnockable {
public:
    KelCommon::Core::ObservableService<Core::Rating::IRating> _rating;
    float collisionDamage = 0.05f;
    bool used = false;
    float forceMultiplier = 1.0f;  // throw strength per unit of the car's speed
    int32_t collisionPenalty = 1;
    float unloadDelay = 2.0f;

    void Signal(const Car::SignalKnockover& signal) override;
    using Car::IKnockable::Signal;
};
KEL_TYPE_NAME(KnockableObject, "City.Traffic.KnockableObject")

}  // namespace City::Traffic
