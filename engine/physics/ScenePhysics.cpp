/*
 * Joins scene components to the PhysicsWorld. Components are listed here while they take part, and
 * each holds a weak reference to its physics object. StepPhysics first carries over what game code
 * did to transforms, then steps the world, writes moved bodies back to their transforms and sends
 * out events. Pose stamps show cheaply whether a transform changed since the physics last looked.
 * Colliders and wheels belong to the nearest live body at or above their object, and Rehome looks
 * for it again when a body comes or goes.
 */
#include "engine/physics/ScenePhysics.h"

#include <algorithm>
#include <memory>

#include "engine/log/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysicsEvents.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Keeps the order of what remains, which _bodies relies on for writing parents first. An item not
// in the list is no error.
template <typename T>
void EraseFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Scale is left out, since a pose cannot carry it; PlaceCollider builds it into the shape instead.
Pose WorldPoseOf(const Transform& transform) {
    return Pose{transform.Position(), transform.Rotation()};
}

}  // namespace

ScenePhysics::ScenePhysics(World& world) : _physics(world.Layers()) {}

ScenePhysics::~ScenePhysics() = default;

ScenePhysics& ScenePhysics::For(World& world) {
    // One system per world: the first component to ask creates it, and later ones share it.
    if (ScenePhysics* existing = world.GetSystem<ScenePhysics>()) return *existing;
    return world.AddSystem(std::make_unique<ScenePhysics>(world));
}

// Stepping -------------------------------------------------------------------------------------

void ScenePhysics::StepPhysics(float fixedDeltaTime) {
    // Bodies come first because colliders and wheels are then placed relative to their body's
    // pose. A body teleported after them would leave them measured against its old place.
    for (Rigidbody* rigidbody : _bodies) SyncBody(*rigidbody);
    for (Collider* collider : _colliders) SyncCollider(*collider);
    for (CharacterController* controller : _characters) SyncCharacter(*controller);
    for (WheelCollider* wheel : _wheels) SyncWheel(*wheel);

    _physics.Step(fixedDeltaTime);

    // Parents before children: _bodies is in the order they came alive.
    for (Rigidbody* rigidbody : _bodies) {
        PhysicsBody* body = rigidbody->Body();
        // Kinematic bodies follow their transforms, and sleeping ones have nothing new to write.
        // The order matters because writing a parent drags its children along; a child written
        // afterwards is set to its own world pose again.
        if (body && !body->IsKinematic() && !body->IsSleeping()) WriteBack(*rigidbody);
    }
    // Sent after the write-back, so handlers find the transforms at the poses of this step.
    DispatchEvents();
}

// Sets the world pose, then reads back the stamp and local pose as the baseline for SyncBody and
// RenderPose. The stamp must be taken after the write, or the physics' own change would look like
// one by game code. With an unturned, unscaled parent at (10, 0, 0) and the body at (12, 0, 0),
// the local position kept is (2, 0, 0).
void ScenePhysics::WriteBack(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.Body();
    if (!body) return;
    Transform& transform = rigidbody.GetTransform();
    Pose pose = body->GetPose();
    transform.SetPositionAndRotation(pose.position, pose.rotation);
    rigidbody._stamp = transform.PoseStamp();
    rigidbody._writtenLocalPosition = transform.LocalPosition();
    rigidbody._writtenLocalRotation = transform.LocalRotation();
}

// What game code did to the transforms since the last step.
void ScenePhysics::SyncBody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.Body();
    if (!body) return;
    SceneObject& object = rigidbody.GetObject();
    // Checked before the stamp, since an object can change its layer without moving.
    if (object.Layer() != body->Layer()) body->SetLayer(object.Layer());
    Transform& transform = rigidbody.GetTransform();
    if (transform.PoseStamp() == rigidbody._stamp) return;
    if (body->IsKinematic()) {
        // Gives a target to reach during the coming step rather than a jump, so the body pushes
        // what is in its way.
        body->MoveKinematic(WorldPoseOf(transform));
        rigidbody._stamp = transform.PoseStamp();
        return;
    }
    // The stamp also changes when an ancestor moves, and the local pose tells the two cases apart.
    // If a plain parent goes from x = 10 to 15 while the child's local x stays 2, the body stays
    // at 12 and WriteBack makes the local x -3.
    bool movedItself = transform.LocalPosition() != rigidbody._writtenLocalPosition ||
                       transform.LocalRotation() != rigidbody._writtenLocalRotation;
    if (movedItself) {
        body->Teleport(WorldPoseOf(transform));
        rigidbody._stamp = transform.PoseStamp();
        rigidbody._writtenLocalPosition = transform.LocalPosition();
        rigidbody._writtenLocalRotation = transform.LocalRotation();
    } else {
        // Only an ancestor moved: a dynamic body keeps its own place in the world.
        WriteBack(rigidbody);
    }
}

void ScenePhysics::SyncCollider(Collider& collider) {
    PhysicsCollider* physics = collider._physics.Get();
    // A collider whose shape was refused stays in the list without a physics object;
    // RefreshCollider can try it again.
    if (!physics) return;
    if (collider.GetObject().Layer() != physics->Layer()) physics->SetLayer(collider.GetObject().Layer());
    Transform& transform = collider.GetTransform();
    if (transform.PoseStamp() == collider._stamp) return;
    // On its body's own object it moves with the body; only a new scale matters.
    Rigidbody* attached = collider._attached.Get();
    // Without this shortcut, each collider on a moving body's own object would be placed again
    // every step. Colliders on child objects do go through PlaceCollider, which finds their pose
    // within the body unchanged.
    if (attached && &attached->GetObject() == &collider.GetObject() &&
        glm::abs(transform.LossyScale()) == collider._placedScale) {
        collider._stamp = transform.PoseStamp();
        return;
    }
    PlaceCollider(collider, false);
}

void ScenePhysics::SyncCharacter(CharacterController& controller) {
    if (PhysicsCharacter* character = controller.Character()) controller.PullTransform(*character);
}

void ScenePhysics::SyncWheel(WheelCollider& wheel) {
    // The stamp also changes when the body carries the wheel along, so PlaceWheel runs often and
    // itself decides whether anything really changed.
    if (wheel.GetTransform().PoseStamp() == wheel._stamp) return;
    PlaceWheel(wheel);
}

// Bodies -------------------------------------------------------------------------------------

void ScenePhysics::AddBody(Rigidbody& rigidbody) {
    Transform& transform = rigidbody.GetTransform();
    BodyDesc desc;
    desc.pose = WorldPoseOf(transform);
    desc.mass = rigidbody._mass;
    desc.drag = rigidbody._drag;
    desc.angularDrag = rigidbody._angularDrag;
    desc.useGravity = rigidbody._useGravity;
    desc.isKinematic = rigidbody._isKinematic;
    std::uint32_t frozen = rigidbody._constraints;
    auto bit = [frozen](RigidbodyConstraint c) { return (frozen & static_cast<std::uint32_t>(c)) != 0; };
    desc.freezePosition =
        glm::bvec3(bit(RigidbodyConstraint::FreezePositionX), bit(RigidbodyConstraint::FreezePositionY),
                   bit(RigidbodyConstraint::FreezePositionZ));
    desc.freezeRotation =
        glm::bvec3(bit(RigidbodyConstraint::FreezeRotationX), bit(RigidbodyConstraint::FreezeRotationY),
                   bit(RigidbodyConstraint::FreezeRotationZ));
    desc.layer = rigidbody.GetObject().Layer();
    desc.owner = &rigidbody;
    PhysicsBody& body = _physics.CreateBody(desc);
    // Passed on only when it was set by hand; otherwise the body goes on working it out from its
    // colliders.
    if (rigidbody._centreOfMassSet) body.SetCentreOfMass(rigidbody._centreOfMass);
    rigidbody._body = WeakRef<PhysicsBody>::To(&body);
    // Starts the baseline at the pose the body was made with, so the first SyncBody sees no move.
    rigidbody._stamp = transform.PoseStamp();
    rigidbody._writtenLocalPosition = transform.LocalPosition();
    rigidbody._writtenLocalRotation = transform.LocalRotation();
    _bodies.push_back(&rigidbody);
    // Comes after _body is set, because NearestBody passes over a Rigidbody without a live body.
    // Colliders and wheels that were static or on a body higher up now move to this one.
    Rehome(rigidbody.GetObject());
}

void ScenePhysics::RemoveBody(Rigidbody& rigidbody) {
    EraseFrom(_bodies, &rigidbody);
    if (PhysicsBody* body = rigidbody.Body()) _physics.DestroyBody(*body);
    // Cleared before Rehome, so the search goes past this component to a body higher up; if there
    // is none, the colliders stay static. An object being destroyed skips this.
    rigidbody._body.Reset();
    if (!rigidbody.GetObject().IsDestroying()) Rehome(rigidbody.GetObject());
}

Rigidbody* ScenePhysics::NearestBody(const SceneObject& object) const {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
            // A disabled Rigidbody has no body and is passed over. With a collider on a child, a
            // disabled one on its parent and a live one on the grandparent, the grandparent's is
            // returned. The search starts at the object itself.
            if (rigidbody && rigidbody->Body()) return rigidbody;
        }
    }
    return nullptr;
}

// Colliders and wheels below `root` find their body again.
void ScenePhysics::Rehome(SceneObject& root) {
    for (Collider* collider : root.FindComponentsInChildren<Collider>()) {
        // Leaves out colliders that are not registered, were refused or are being destroyed.
        // Colliders under a deeper live body may turn up too, but NearestBody gives them that same
        // body again.
        if (collider->_inShapeList && collider->_physics && !collider->IsDestroying())
            PlaceCollider(*collider, false);
    }
    for (WheelCollider* wheel : root.FindComponentsInChildren<WheelCollider>()) {
        if (wheel->_system && !wheel->IsDestroying()) PlaceWheel(*wheel);
    }
}

// Colliders ----------------------------------------------------------------------------------

void ScenePhysics::AddCollider(Collider& collider) {
    _colliders.push_back(&collider);
    // Stays true even if the shape is refused, so that a later RefreshCollider can still place the
    // collider.
    collider._inShapeList = true;
    PlaceCollider(collider, true);
}

void ScenePhysics::RemoveCollider(Collider& collider) {
    EraseFrom(_colliders, &collider);
    collider._inShapeList = false;
    if (PhysicsCollider* physics = collider._physics.Get()) _physics.DestroyCollider(*physics);
    collider._physics.Reset();
    collider._attached.Reset();
}

void ScenePhysics::RefreshCollider(Collider& collider, bool shapeChanged) {
    // Changes made while the collider is not registered need no work here, since AddCollider
    // builds the shape from the current values.
    if (collider._inShapeList) PlaceCollider(collider, shapeChanged);
}

// Brings the physics collider into line with the component: creates it, reshapes it, moves it to
// another body or only shifts it, whichever is needed. `rebuildShape` forces a new shape when its
// settings changed; a change of scale is noticed here.
void ScenePhysics::PlaceCollider(Collider& collider, bool rebuildShape) {
    Transform& transform = collider.GetTransform();
    // Sizes must not be negative, so a mirrored scale of -2 counts as 2.
    glm::vec3 scale = glm::abs(transform.LossyScale());
    // The centre is scaled, then turned, then moved. A centre of (0, 1, 0) at scale 2, unturned,
    // on an object at (5, 0, 0) lands at (5, 2, 0).
    Pose world{transform.Position() + transform.Rotation() * (collider._centre * scale),
               transform.Rotation()};
    Rigidbody* rigidbody = NearestBody(collider.GetObject());
    PhysicsBody* body = rigidbody ? rigidbody->Body() : nullptr;
    // On a body the pose is measured from that body, without one from the world. For an unturned
    // body at (5, 1, 0), the point (5, 2, 0) becomes (0, 1, 0).
    Pose pose = body ? Relative(body->GetPose(), world) : world;
    collider._stamp = transform.PoseStamp();

    PhysicsCollider* physics = collider._physics.Get();
    ShapeDesc shape;
    // Building a shape is avoided when only the pose changed, so ordinary movement goes no further
    // than the pose check at the end.
    bool newShape = !physics || rebuildShape || scale != collider._placedScale;
    if (newShape) {
        shape = collider.MakeShape(scale);
        std::string problem = ShapeProblem(shape);
        if (problem.empty() && body && std::holds_alternative<MeshShape>(shape)) {
            problem = "a triangle mesh cannot belong to a rigid body; it is left out";
        }
        if (!problem.empty()) {
            Log::Error("Physics: " + collider.GetObject().Path() + ": " + collider.TypeName() + ": " +
                       problem);
            // The old collider goes too; otherwise it would keep colliding with a shape the
            // component no longer has.
            if (physics) _physics.DestroyCollider(*physics);
            collider._physics.Reset();
            collider._attached.Reset();
            return;
        }
        // Recorded only for an accepted shape. SyncCollider compares against it to notice a new
        // scale.
        collider._placedScale = scale;
    }
    collider._attached = WeakRef<Rigidbody>::To(rigidbody);
    if (!physics) {
        ColliderDesc desc;
        desc.shape = std::move(shape);
        desc.pose = pose;
        desc.isTrigger = collider._isTrigger;
        desc.layer = collider.GetObject().Layer();
        desc.owner = &collider;
        collider._physics = WeakRef<PhysicsCollider>::To(_physics.CreateCollider(desc, body));
        return;
    }
    // The same collider moves, so touching pairs (a player standing in a trigger) carry on.
    if (newShape) physics->SetShape(shape);
    if (physics->IsTrigger() != collider._isTrigger) physics->SetTrigger(collider._isTrigger);
    // A change of body takes the new pose in the same call, because that pose is measured from the
    // new body and would be wrong for the old one.
    if (physics->Body() != body) {
        physics->AttachTo(body, pose);
    } else if (!SamePose(physics->LocalPose(), pose)) {
        physics->SetPose(pose);
    }
}

// Characters ---------------------------------------------------------------------------------

void ScenePhysics::AddCharacter(CharacterController& controller) {
    Transform& transform = controller.GetTransform();
    CharacterDesc desc;
    desc.position = transform.Position();
    desc.center = controller._centre;
    desc.radius = controller._radius;
    desc.height = controller._height;
    desc.skinWidth = controller._skinWidth;
    desc.slopeLimit = controller._slopeLimit;
    desc.layer = controller.GetObject().Layer();
    desc.owner = &controller;
    // CreateCharacterCollider does not test the shape itself, so the capsule is tested here. On
    // failure the controller never enters _characters and has no physics object; RemoveCharacter
    // copes with both.
    std::string problem = ShapeProblem(CapsuleShape{desc.radius, desc.height, 1});
    if (!problem.empty()) {
        Log::Error("Physics: " + controller.GetObject().Path() + ": CharacterController: " + problem);
        return;
    }
    PhysicsCharacter& character = _physics.CreateCharacter(desc);
    controller._character = WeakRef<PhysicsCharacter>::To(&character);
    controller._physics = WeakRef<PhysicsCollider>::To(&character.GetCollider());
    controller._characterStamp = transform.PoseStamp();
    _characters.push_back(&controller);
}

void ScenePhysics::RemoveCharacter(CharacterController& controller) {
    EraseFrom(_characters, &controller);
    // DestroyCharacter also destroys the character's collider, so both references are cleared
    // below.
    if (PhysicsCharacter* character = controller.Character()) _physics.DestroyCharacter(*character);
    controller._character.Reset();
    controller._physics.Reset();
}

// Wheels -------------------------------------------------------------------------------------

void ScenePhysics::AddWheel(WheelCollider& wheel) {
    // Listed even when there is no body to drive; PlaceWheel then makes no physics wheel, and
    // Rehome tries again when a body appears above it.
    _wheels.push_back(&wheel);
    PlaceWheel(wheel);
}

void ScenePhysics::RemoveWheel(WheelCollider& wheel) {
    EraseFrom(_wheels, &wheel);
    // If the body was destroyed first, its wheels went with it and the reference reads null, so
    // nothing is destroyed twice.
    if (PhysicsWheel* physics = wheel._wheel.Get()) _physics.DestroyWheel(*physics);
    wheel._wheel.Reset();
    wheel._attached.Reset();
}

void ScenePhysics::RefreshWheel(WheelCollider& wheel) {
    PlaceWheel(wheel);
}

void ScenePhysics::PlaceWheel(WheelCollider& wheel) {
    Transform& transform = wheel.GetTransform();
    wheel._stamp = transform.PoseStamp();
    Rigidbody* rigidbody = NearestBody(wheel.GetObject());
    PhysicsBody* body = rigidbody ? rigidbody->Body() : nullptr;
    PhysicsWheel* physics = wheel._wheel.Get();
    // A physics wheel cannot change its body, so it is destroyed here and made anew on the other
    // one. This also covers having no body left, in which case the method ends a few steps below.
    if (physics && &physics->Body() != body) {
        _physics.DestroyWheel(*physics);
        physics = nullptr;
        wheel._wheel.Reset();
    }
    wheel._attached = WeakRef<Rigidbody>::To(rigidbody);
    if (!body) return;

    WheelDesc desc;
    Pose world{transform.Position() + transform.Rotation() * wheel._centre, transform.Rotation()};
    // Only the position is kept, in the body's frame; the wheel's own rotation is not passed on.
    desc.position = Relative(body->GetPose(), world).position;
    desc.radius = wheel._radius;
    desc.suspensionDistance = wheel._suspensionDistance;
    desc.spring = wheel._spring;
    desc.damper = wheel._damper;
    desc.frictionSlip = wheel._frictionSlip;
    desc.rollInfluence = wheel._rollInfluence;
    desc.owner = &wheel;
    if (!physics) {
        physics = &_physics.CreateWheel(*body, desc);
        wheel._wheel = WeakRef<PhysicsWheel>::To(physics);
    } else {
        const WheelDesc& old = physics->Desc();
        glm::vec3 moved = old.position - desc.position;
        // The position is worked out again from world poses and picks up rounding errors, so it
        // gets a tolerance. The limit is on the squared distance: a shift of 0.000005 gives
        // 2.5e-11 and is ignored, while 0.0001 gives 1e-8 and counts. The settings are copied
        // straight from the component, so they can be compared exactly.
        bool same = glm::dot(moved, moved) < 1e-10f && old.radius == desc.radius &&
                    old.suspensionDistance == desc.suspensionDistance && old.spring == desc.spring &&
                    old.damper == desc.damper && old.frictionSlip == desc.frictionSlip &&
                    old.rollInfluence == desc.rollInfluence;
        if (!same) physics->SetDesc(desc);
    }
    // Torques and steering are not part of WheelDesc, so they are set on every pass. That also
    // gives them to a wheel that was just made anew on another body.
    physics->SetMotorTorque(wheel._motorTorque);
    physics->SetBrakeTorque(wheel._brakeTorque);
    physics->SetSteerAngle(wheel._steerAngle);
}

}  // namespace engine
