#pragma once

namespace engine {

// Something a world owns for the length of a run (physics world, renderer, input, ...).
// World::AddSystem takes ownership and also hooks it into the frame loop through whichever of
// the interfaces below it implements.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
};

// Polled first in every frame: read devices, update axes and pointers, send pointer events.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void PollInput() = 0;
};

// One fixed step: runs after every component's OnPhysicsStep of the step. Steps the simulation
// once by `fixedDeltaTime`, writes poses back, then sends trigger enter/exit and new collisions
// (SceneObject::SendTriggerEnter / SendTriggerExit / SendCollision).
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    virtual void StepPhysics(float fixedDeltaTime) = 0;
};

// Draws the frame after every OnAfterFrame. `interpolation` (0..1) is how far real time has gone
// from the last physics state towards the next one, for smoothing rendered rigid-body poses.
// Headless runs have no renderer.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void RenderFrame(float interpolation) = 0;
};

}  // namespace engine
