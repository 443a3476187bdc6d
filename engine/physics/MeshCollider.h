#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

// Static level geometry as its triangles: the mesh set in data, else the mesh of the object's
// MeshRenderer. It never belongs to a body (a mesh on a moving body is refused with an error).
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    ShapeDesc MakeShape(const glm::vec3& scale) const override;
    const char* TypeName() const override { return "MeshCollider"; }

protected:
    void OnEnabled() override;

private:
    std::shared_ptr<const Mesh> _mesh;
    // The triangles of _mesh, made once per mesh.
    mutable std::shared_ptr<const TriangleMesh> _triangles;
};

}  // namespace engine
