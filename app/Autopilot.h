#pragma once

#include "app/autopilot/BackOff.h"
#include "engine/base/Trackable.h"

namespace engine {
class Input;
class Rigidbody;
class World;
}  // namespace engine

namespace app {

// A bot that plays through the player's own inputs: before each frame it decides where the
// stick goes and holds it there, as a thumb would.
class Autopilot {
public:
    virtual ~Autopilot() = default;
    virtual void BeforeFrame(engine::World& world, engine::Input& input) = 0;
};

// For the sandbox: drives the car in long weaving curves, backing off whatever it gets stuck on.
class SandboxAutopilot final : public Autopilot {
public:
    void BeforeFrame(engine::World& world, engine::Input& input) override;

private:
    engine::WeakRef<engine::Rigidbody> _car;
    BackOff _backOff{1.0, 1.5};
};

}  // namespace app
