/*
 * Turns a shape description into a Bullet shape and keeps a collider's pose, layer, trigger flag
 * and body in step with the world. ShapeProblem vets a description, and BuildShape then relies on
 * it being valid. Changes to shape, flag, layer or body take a placed collider out of the world,
 * alter it and put it back, while SetPose moves it where it is.
 */
#include "engine/physics/PhysicsCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The arrays a triangle mesh shape reads from; Bullet does not copy them.
struct MeshStorage {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    // Holds raw pointers into the two vectors, so they must not grow or be freed while it is in
    // use.
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
};

namespace {

bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

// Bullet rounds box corners by the margin; keep it small against small boxes.
constexpr float kBoxMargin = 0.04f;

// Returns the first problem found, or an empty string when the mesh can be built.
std::string MeshProblem(const MeshShape& shape) {
    if (!shape.mesh) return "a mesh collider needs a mesh";
    const TriangleMesh& mesh = *shape.mesh;
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        return "a mesh collider needs three indices per triangle and at least one triangle";
    }
    for (std::uint32_t index : mesh.indices) {
        // Bullet follows the indices without checking them, so a bad one would read outside the
        // vertex array.
        if (index >= mesh.vertices.size()) return "a mesh index points past the last vertex";
    }
    for (const glm::vec3& vertex : mesh.vertices) {
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.z)) {
            return "a mesh vertex is not a finite number";
        }
    }
    if (!std::isfinite(shape.scale.x) || !std::isfinite(shape.scale.y) || !std::isfinite(shape.scale.z)) {
        return "a mesh scale is not a finite number";
    }
    return {};
}

}  // namespace

std::string ShapeProblem(const ShapeDesc& shape) {
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        if (!Positive(box->halfExtents.x) || !Positive(box->halfExtents.y) || !Positive(box->halfExtents.z)) {
            return "a box needs positive sizes";
        }
    } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        if (!Positive(sphere->radius)) return "a sphere needs a positive radius";
    } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        if (!Positive(capsule->radius)) return "a capsule needs a positive radius";
        // Zero is allowed, and so is a height below twice the radius: BuildShape then makes a
        // capsule with no straight part.
        if (!std::isfinite(capsule->height) || capsule->height < 0.0f)
            return "a capsule needs a height of 0 or more";
        if (capsule->axis < 0 || capsule->axis > 2) return "a capsule's axis must be 0 (x), 1 (y) or 2 (z)";
    } else if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
        return MeshProblem(*mesh);
    }
    return {};
}

// Nothing is checked here, so the description must already satisfy ShapeProblem; a mesh shape
// without a mesh would be dereferenced in BuildShape.
PhysicsCollider::PhysicsCollider(PhysicsWorld& world, const ColliderDesc& desc, std::uint64_t id)
    : _world(&world), _desc(desc), _id(id) {
    BuildShape();
}

PhysicsCollider::~PhysicsCollider() = default;

bool PhysicsCollider::BuildShape() {
    // The shape goes before the storage, because a mesh shape points into those arrays.
    _bulletShape.reset();
    _mesh.reset();
    if (const auto* box = std::get_if<BoxShape>(&_desc.shape)) {
        auto shape = std::make_unique<btBoxShape>(ToBullet(box->halfExtents));
        float smallest = std::min({box->halfExtents.x, box->halfExtents.y, box->halfExtents.z});
        // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upwards the full 0.04
        // applies.
        shape->setMargin(std::min(kBoxMargin, smallest * 0.2f));
        _bulletShape = std::move(shape);
    } else if (const auto* sphere = std::get_if<SphereShape>(&_desc.shape)) {
        _bulletShape = std::make_unique<btSphereShape>(sphere->radius);
    } else if (const auto* capsule = std::get_if<CapsuleShape>(&_desc.shape)) {
        // Bullet measures the straight part between the two cap centres.
        float straight = std::max(0.0f, capsule->height - 2.0f * capsule->radius);
        // Radius 0.5 and height 2 leave a straight part of 1. With height 0.6 it is clamped to 0,
        // which gives a ball of diameter 1. Bullet's plain capsule stands along y, so x and z need
        // their own classes.
        if (capsule->axis == 0) {
            _bulletShape = std::make_unique<btCapsuleShapeX>(capsule->radius, straight);
        } else if (capsule->axis == 2) {
            _bulletShape = std::make_unique<btCapsuleShapeZ>(capsule->radius, straight);
        } else {
            _bulletShape = std::make_unique<btCapsuleShape>(capsule->radius, straight);
        }
    } else if (const auto* meshShape = std::get_if<MeshShape>(&_desc.shape)) {
        const TriangleMesh& mesh = *meshShape->mesh;
        _mesh = std::make_unique<MeshStorage>();
        _mesh->vertices.reserve(mesh.vertices.size() * 3);
        for (const glm::vec3& vertex : mesh.vertices) {
            // The scale is baked into the copied vertices, so the shared mesh stays untouched and
            // the Bullet shape needs no scaling.
            glm::vec3 scaled = vertex * meshShape->scale;
            _mesh->vertices.insert(_mesh->vertices.end(), {scaled.x, scaled.y, scaled.z});
        }
        _mesh->indices.assign(mesh.indices.begin(), mesh.indices.end());
        // Takes pointers and byte strides, not copies, so both vectors are filled completely
        // first.
        _mesh->arrays = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(_mesh->indices.size() / 3), _mesh->indices.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh.vertices.size()), _mesh->vertices.data(),
            static_cast<int>(3 * sizeof(btScalar)));
        // Builds its tree of triangle bounds here from the arrays; true asks for the compressed
        // form of that tree.
        _bulletShape = std::make_unique<btBvhTriangleMeshShape>(_mesh->arrays.get(), true);
    }
    return _bulletShape != nullptr;
}

// The stored pose is relative to the body when there is one and a world pose otherwise.
Pose PhysicsCollider::WorldPose() const {
    if (_body) return Compose(_body->GetPose(), _desc.pose);
    return _desc.pose;
}

void PhysicsCollider::SetPose(const Pose& pose) {
    _desc.pose = pose;
    // Before placement there is no collision object to move; storing the pose is enough.
    if (!_placed) return;
    // A solid part lives inside its body's compound shape, so the body has to update it. Triggers
    // on a body have their own object and are moved below, like static colliders.
    if (_body && !_desc.isTrigger) {
        _body->UpdatePart(*this);
        return;
    }
    btTransform transform = ToBullet(WorldPose());
    _ownObject->setWorldTransform(transform);
    // Set along with the main transform so that Bullet does not work from the old place.
    _ownObject->setInterpolationWorldTransform(transform);
    // Refreshes the broadphase bounds at once, so sweeps and queries made before the next step
    // find the collider here.
    _world->Bullet().updateSingleAabb(_ownObject.get());
}

void PhysicsCollider::SetShape(const ShapeDesc& shape) {
    std::string problem = ShapeProblem(shape);
    // ShapeProblem knows nothing of bodies, so this rule is checked here; on any problem the old
    // shape stays in use.
    if (problem.empty() && _body && std::holds_alternative<MeshShape>(shape)) {
        problem = "a triangle mesh collider cannot belong to a body";
    }
    if (!problem.empty()) {
        Log::Error("Physics: collider shape not changed: " + problem);
        return;
    }
    bool placed = _placed;
    // BuildShape destroys the old shape, so nothing in the world may still point to it. A collider
    // that was not placed stays out afterwards.
    if (placed) _world->UnplaceCollider(*this);
    _desc.shape = shape;
    BuildShape();
    if (placed) _world->PlaceCollider(*this);
}

void PhysicsCollider::SetTrigger(bool isTrigger) {
    // A character's capsule keeps the trigger state it was made with.
    if (isTrigger == _desc.isTrigger || _character) return;
    bool placed = _placed;
    if (placed) _world->UnplaceCollider(*this);
    // Changed between the two calls, so the world removes the collider under its old role and adds
    // it under its new one.
    _desc.isTrigger = isTrigger;
    if (placed) _world->PlaceCollider(*this);
}

void PhysicsCollider::SetLayer(int layer) {
    // Spares an unchanged layer the cost of leaving and re-entering the world.
    if (layer == _desc.layer) return;
    bool placed = _placed;
    if (placed) _world->UnplaceCollider(*this);
    _desc.layer = layer;
    if (placed) _world->PlaceCollider(*this);
}

// A null body detaches the collider, and `pose` is then its place in the world. A refused call
// changes neither body nor pose.
void PhysicsCollider::AttachTo(PhysicsBody* body, const Pose& pose) {
    if (_character) return;
    if (body && std::holds_alternative<MeshShape>(_desc.shape)) {
        Log::Error("Physics: a triangle mesh collider cannot belong to a body; it stays static");
        return;
    }
    bool placed = _placed;
    if (placed) _world->UnplaceCollider(*this);
    // Body and pose change together, since the pose only has meaning in that body's frame.
    _body = body;
    _desc.pose = pose;
    if (placed) _world->PlaceCollider(*this);
}

}  // namespace engine
