#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace app {

// The sandbox's car: the stick's "Vertical" axis drives every wheel, "Horizontal" steers the
// wheels ahead of the body's centre. Each knock against something solid is logged, so a driven
// run can see the car hit a wall.
class SandboxCar final : public engine::Component {
public:
    float motorTorque = 600.0f;    // per wheel, at full stick
    float brakeTorque = 1500.0f;   // per wheel, when the stick pulls against the motion
    float maxSteerAngle = 30.0f;   // degrees
    float logImpactsAbove = 1.0f;  // metres per second

    int Hits() const { return _hits; }

protected:
    void OnPhysicsStep() override;
    void OnCollision(const engine::Collision& collision) override;

private:
    int _hits = 0;
};

}  // namespace app
