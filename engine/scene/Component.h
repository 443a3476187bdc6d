#pragma once

#include <cstdint>

#include <climits>
#include <cstddef>

#include "engine/base/Trackable.h"

namespace engine {

class Collider;
class Collision;
class SceneObject;
class Transform;
class Time;
class World;

// A piece of behaviour attached to a scene object. Override the hooks you need; all run on the
// main thread, driven by the world's frame loop:
//   OnAlive        once, when the component is on an object that is active in the hierarchy
//                  (at AddComponent, or when the object first becomes active);
//   OnEnabled      each time it becomes enabled and active in the hierarchy (right after OnAlive);
//   OnFirstFrame   once, at the start of the first frame after it came alive, before its first
//                  physics or per-frame step (it waits while disabled);
//   OnPhysicsStep  every fixed step; OnFrame every frame, by ExecutionOrder(); OnAfterFrame after
//                  every OnFrame of the frame;
//   OnDisabled     when it stops being enabled and active (also before OnDestroyed);
//   OnDestroyed    at the end of the frame in which it or its object was destroyed, if it came alive;
//   OnTriggerEnter/Exit, OnCollision  from the physics step, on both objects involved.
// Hooks of a disabled component, or of one on an inactive object, are not called; after Destroy()
// no step hook is called, though the component stays reachable until the frame ends.
class Component : public Trackable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& GetObject() const { return *_object; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const Time& GetTime() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, alive, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    bool IsAlive() const { return _alive; }
    bool HasStarted() const { return _started; }
    bool IsDestroying() const { return _destroying; }

    // Removes the component from its object at the end of the frame.
    void Destroy();

    // Lower runs earlier in OnFrame, OnAfterFrame and OnPhysicsStep; equal orders keep the order
    // in which components came alive. Read once, when the component comes alive.
    virtual int ExecutionOrder() const { return 0; }
    static constexpr int kLastExecutionOrder = INT_MAX;

    // The stepping hooks a component leaves as they are; the frame loop stops calling them.
    enum IdleHook : std::uint8_t { kIdlePhysicsStep = 1, kIdleFrame = 2, kIdleAfterFrame = 4 };

protected:
    virtual void OnAlive() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    // Most components (meshes, colliders, labels) step nothing: these defaults say so the first
    // time they run, and the frame loop then passes them by. An override must therefore not call
    // the default.
    virtual void OnPhysicsStep() { _idleHooks |= kIdlePhysicsStep; }
    virtual void OnFrame() { _idleHooks |= kIdleFrame; }
    virtual void OnAfterFrame() { _idleHooks |= kIdleAfterFrame; }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollision(const Collision& collision) { (void)collision; }

private:
    friend class SceneObject;
    friend class World;
    friend class ComponentLists;

    // Delivers OnAlive / OnEnabled / OnDisabled so the hooks match the current state.
    void Refresh();

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _alive = false;
    bool _enabledDelivered = false;
    bool _started = false;
    bool _destroying = false;
    bool _firstFrameQueued = false;
    bool _waitingToJoin = false;         // alive, not yet in the stepping list
    std::uint8_t _idleHooks = 0;         // IdleHook bits
    bool _joined = false;                // in the stepping lists (those of its hooks that do work)
    std::size_t _steppingSlots[3] = {};  // its index in each hook's stepping list once it has joined
};

}  // namespace engine
