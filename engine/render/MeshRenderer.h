#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a mesh with a material at its object's pose, for every camera whose culling mask holds
// the object's layer. Disabling the component hides it.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : _mesh(std::move(mesh)), _material(std::move(material)) {}

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    // The material as shared with other renderers (changing it changes them all).
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) {
        _material = std::move(material);
        _ownsMaterial = false;
    }
    // This renderer's own copy of its material, made on first call: change its colour freely.
    Material& OwnMaterial();

    // 0..1 of the mesh's morph target; see SkinnedMeshRenderer.
    virtual float MorphWeight() const { return 0.0f; }

private:
    std::shared_ptr<const Mesh> _mesh;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
};

// A mesh renderer with blend shapes: blend shape 0 is the mesh's morph target, weighted 0..100.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;

    // When `dentRadius` > 0 and the mesh has no morph target of its own, one is made when the
    // renderer comes alive: the surface pushed in by `dentDepth` around `dentCentre` (mesh space).
    glm::vec3 dentCentre{0};
    float dentRadius = 0;
    float dentDepth = 0.2f;

    // Only index 0 exists; other indices are ignored. Weights are clamped to 0..100.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    float MorphWeight() const override { return _weight / 100.0f; }

protected:
    void OnAlive() override;

private:
    float _weight = 0.0f;
};

}  // namespace engine
