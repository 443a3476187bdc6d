/*
 * Moves an upright capsule through the collision world by convex sweeps and keeps the outcome in
 * _position, which sweeps start from. Move runs in a fixed order: push out of overlaps, slide
 * level, slide vertically, then copy the position to the collider with SyncObject. SimpleMove
 * wraps Move and adds a fall speed that lasts from call to call, reset by ground, ceilings and
 * Teleport. The _grounded flag set by one Move decides how the next SimpleMove starts its fall.
 */
#include "engine/physics/PhysicsCharacter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionObjects.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/LayerTable.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
// Each pass can meet one new surface, such as the second wall of a corner. Motion still left after
// the last pass is dropped.
constexpr int kSlideIterations = 4;
constexpr int kRecoveryIterations = 4;
// Serves as the shortest motion worth sweeping, the shortest normal that can be normalised and the
// overlap depth that recovery ignores.
constexpr float kShortest = 1e-5f;

// What blocks a character: solid colliders its layer collides with, not itself, not triggers.
bool Blocks(const btCollisionObject* object, const btCollisionObject* self, const LayerTable& layers,
            int layer) {
    if (object == self || !object->hasContactResponse() || IsTriggerObject(object)) return false;
    return layers.Collide(layer, ObjectLayer(object));
}

}  // namespace

// Sweep fills this in only when something was hit; fraction is the part of the swept path covered
// before contact.
struct PhysicsCharacter::SweepHit {
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
};

PhysicsCharacter::PhysicsCharacter(PhysicsWorld& world, const CharacterDesc& desc)
    : _world(&world), _desc(desc), _position(desc.position) {
    // The y of a unit normal is the cosine of the surface's slope, so one comparison per hit is
    // enough. A limit of 45 degrees gives 0.707; a 30 degree ramp, with y 0.866, is walkable.
    _walkableCos = std::cos(std::clamp(desc.slopeLimit, 0.0f, 90.0f) * kPi / 180.0f);
    ColliderDesc capsule;
    capsule.shape = CapsuleShape{desc.radius, desc.height, 1};
    capsule.pose = PoseAt(CapsuleCentre());
    capsule.layer = desc.layer;
    capsule.owner = desc.owner;
    _collider = &world.CreateCharacterCollider(*this, capsule);
}

PhysicsCharacter::~PhysicsCharacter() = default;

void PhysicsCharacter::SetShape(float radius, float height, const glm::vec3& center) {
    _desc.radius = radius;
    _desc.height = height;
    _desc.center = center;
    _collider->SetShape(CapsuleShape{radius, height, 1});
    // A new centre moves the capsule even though _position stays, so the collider has to follow.
    SyncObject();
}

void PhysicsCharacter::Teleport(const glm::vec3& position) {
    assert(IsFinite(position));
    if (!IsFinite(position)) return;
    _position = position;
    // Otherwise a fall begun at the old place would carry on at the new one.
    _fallSpeed = 0.0f;
    SyncObject();
}

std::uint32_t PhysicsCharacter::SimpleMove(const glm::vec3& velocity, float dt) {
    if (dt <= 0.0f) return kCharacterHitNone;
    glm::vec3 start = _position;
    // Standing still on the ground, gravity only presses the capsule onto it.
    if (_grounded) _fallSpeed = 0.0f;
    // Gravity is added on the ground too. Without some downward motion the vertical slide returns
    // at once, and _grounded would turn false unless the level slide met walkable ground.
    _fallSpeed += _world->Gravity().y * dt;
    glm::vec3 displacement(velocity.x * dt, _fallSpeed * dt, velocity.z * dt);
    std::uint32_t hits = Move(displacement);
    if (hits & (kCharacterHitBelow | kCharacterHitAbove)) _fallSpeed = 0.0f;
    // Measured from the distance really covered, so walking straight into a wall gives about zero,
    // whatever was asked for. Move called directly leaves _velocity as it was.
    _velocity = (_position - start) / dt;
    return hits;
}

std::uint32_t PhysicsCharacter::Move(const glm::vec3& displacement) {
    // A NaN would spread through the broadphase; it is a caller's bug, caught in debug builds.
    assert(IsFinite(displacement));
    if (!IsFinite(displacement)) return kCharacterHitNone;
    RecoverFromPenetration();
    // Across first, then up or down: walls do not lift the capsule and gravity does not push
    // it sideways.
    std::uint32_t hits = Slide(glm::vec3(displacement.x, 0.0f, displacement.z), true);
    hits |= Slide(glm::vec3(0.0f, displacement.y, 0.0f), false);
    // Bits from both slides count, so walkable ground met on the level pass also grounds the
    // character.
    _grounded = (hits & kCharacterHitBelow) != 0;
    SyncObject();
    return hits;
}

// Sweeps, advances to the contact, removes the part of the motion that runs into the surface and
// tries again with the rest. `motion` always holds what is still to be travelled.
std::uint32_t PhysicsCharacter::Slide(glm::vec3 motion, bool horizontal) {
    std::uint32_t hits = kCharacterHitNone;
    for (int iteration = 0; iteration < kSlideIterations; ++iteration) {
        float length = glm::length(motion);
        if (length < kShortest) break;
        glm::vec3 direction = motion / length;
        SweepHit hit;
        if (!Sweep(CapsuleCentre(), CapsuleCentre() + motion, &hit)) {
            _position += motion;
            break;
        }
        // Stop short by the skin width measured along the normal, so the next sweep starts clear.
        float approach = std::max(-glm::dot(direction, hit.normal), 0.2f);
        // With a skin of 0.02, a head-on hit stops 0.02 early and a 45 degree one 0.028 along the
        // path, leaving the same gap. The floor of 0.2 limits this to five skins on grazing hits,
        // and the clamp stops a contact nearer than the skin from moving the capsule backwards.
        float travel = std::clamp(hit.fraction * length - _desc.skinWidth / approach, 0.0f, length);
        _position += direction * travel;
        motion -= direction * travel;

        bool walkable = hit.normal.y >= _walkableCos;
        if (walkable) {
            hits |= kCharacterHitBelow;
        } else if (hit.normal.y <= -_walkableCos) {
            hits |= kCharacterHitAbove;
        } else {
            hits |= kCharacterHitSides;
        }
        // Landing ends a fall; walking into ground that rises gently carries on up it.
        if (!horizontal && (walkable || hit.normal.y <= -_walkableCos)) break;
        glm::vec3 normal = hit.normal;
        if (horizontal && !walkable) {
            // A wall: slide along it level, without being lifted by its slant.
            normal.y = 0.0f;
            float flat = glm::length(normal);
            // A surface facing almost straight down has no level direction to slide along, and
            // dividing by its flat length would blow up.
            if (flat < kShortest) break;
            normal /= flat;
        }
        // On a 30 degree ramp with normal (-0.5, 0.866, 0), a motion of (1, 0, 0) becomes (0.75,
        // 0.433, 0), which climbs. In the vertical pass the same step turns a fall onto steep
        // ground into a slide down it.
        motion -= normal * glm::dot(motion, normal);
    }
    return hits;
}

// Finds the nearest blocking surface on the way and leaves `hit` alone when there is none. The two
// points must differ, since the callback normalises the path between them; Slide sees to that with
// its length check.
bool PhysicsCharacter::Sweep(const glm::vec3& from, const glm::vec3& to, SweepHit* hit) const {
    struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
        Callback(const btVector3& start, const btVector3& end, const btCollisionObject* selfObject,
                 const LayerTable& layerTable, int ownLayer)
            : ClosestConvexResultCallback(start, end),
              self(selfObject),
              layers(&layerTable),
              layer(ownLayer),
              direction((end - start).normalized()) {}
        // Replaces Bullet's own group and mask test with the layer table.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *layers, layer);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            btVector3 normal =
                normalInWorldSpace
                    ? result.m_hitNormalLocal
                    : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            // Surfaces the capsule is leaving do not hold it back.
            if (normal.dot(direction) >= 0.0f) return btScalar(1.0);
            // The base class records the nearest fraction and its world normal, which are read
            // once the sweep is done.
            return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        const btCollisionObject* self;
        const LayerTable* layers;
        int layer;
        btVector3 direction;
    };
    btTransform start(btQuaternion::getIdentity(), ToBullet(from));
    btTransform end(btQuaternion::getIdentity(), ToBullet(to));
    Callback callback(start.getOrigin(), end.getOrigin(), _collider->OwnObject(), _world->Layers(),
                      _desc.layer);
    const auto* shape = static_cast<const btConvexShape*>(_collider->BulletShape());
    _world->Bullet().convexSweepTest(shape, start, end, callback);
    if (!callback.hasHit()) return false;
    hit->fraction = callback.m_closestHitFraction;
    hit->normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    return true;
}

// Something moved into the capsule (a body, a door): step out along the deepest contact.
void PhysicsCharacter::RecoverFromPenetration() {
    struct Callback final : btCollisionWorld::ContactResultCallback {
        Callback(const btCollisionObject* selfObject, const LayerTable& layerTable, int ownLayer)
            : self(selfObject), layers(&layerTable), layer(ownLayer) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *layers, layer);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            float distance = point.getDistance();
            // Distances are negative in overlap and `deepest` starts at 0, so contacts that merely
            // come close are never taken.
            if (distance >= deepest) return 0;
            deepest = distance;
            // The normal points from the second object to the first.
            btVector3 normal = point.m_normalWorldOnB;
            // Bullet may report the capsule as either object; flipping the normal keeps the push
            // pointing out of the obstacle.
            push = first->getCollisionObject() == self ? normal : -normal;
            return 0;
        }
        const btCollisionObject* self;
        const LayerTable* layers;
        int layer;
        float deepest = 0.0f;
        btVector3 push{0, 0, 0};
    };
    for (int iteration = 0; iteration < kRecoveryIterations; ++iteration) {
        // The contact test reads the collider's own transform, so each pass must first hand it the
        // position the last one reached.
        SyncObject();
        Callback callback(_collider->OwnObject(), _world->Layers(), _desc.layer);
        _world->Bullet().contactTest(_collider->OwnObject(), callback);
        if (callback.deepest > -kShortest) break;
        // Goes half a skin beyond the surface: an overlap of 0.03 with a skin of 0.02 moves the
        // capsule 0.04. Only the deepest contact is handled per pass, as one push may resolve or
        // create others.
        _position += ToGlm(callback.push) * (-callback.deepest + _desc.skinWidth * 0.5f);
    }
}

// Has to follow a change of _position or of the capsule's centre; until then triggers and queries
// see the old place.
void PhysicsCharacter::SyncObject() {
    _collider->SetPose(PoseAt(CapsuleCentre()));
}

}  // namespace engine
