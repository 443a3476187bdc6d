/*
 * Supplies a mesh's triangles as a collision shape, copying them on the first request and reusing
 * that copy until SetMesh replaces the mesh.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    // MakeShape copies only when this is null, so it must be cleared before ShapeChanged or the
    // old triangles would be used again.
    _triangles.reset();
    ShapeChanged();
}

void MeshCollider::OnEnabled() {
    if (!_mesh) {
        if (const auto* renderer = GetObject().FindComponent<MeshRenderer>()) _mesh = renderer->GetMesh();
    }
    Collider::OnEnabled();
}

ShapeDesc MeshCollider::MakeShape(const glm::vec3& scale) const {
    if (_mesh && !_triangles) {
        auto triangles = std::make_shared<TriangleMesh>();
        triangles->vertices = _mesh->Data().positions;
        triangles->indices = _mesh->Data().indices;
        // Made once per mesh and shared by every rebuild (a rescale, say).
        _triangles = std::move(triangles);
    }
    return MeshShape{_triangles, scale};
}

}  // namespace engine
