/*
 * Gives a renderer its own material on request and a skinned one its dent when it comes alive,
 * each made on a copy so that others sharing the original see no change.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

Material& MeshRenderer::OwnMaterial() {
    if (!_ownsMaterial) {
        // SetMaterial clears the flag, so a newly set material is copied afresh.
        _material = _material ? std::make_shared<Material>(*_material) : std::make_shared<Material>();
        _ownsMaterial = true;
    }
    return *_material;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index == 0) _weight = std::clamp(weight, 0.0f, 100.0f);
}

void SkinnedMeshRenderer::OnAlive() {
    const std::shared_ptr<const Mesh>& mesh = GetMesh();
    if (dentRadius <= 0 || !mesh || mesh->Data().HasMorphTarget()) return;
    MeshData data = mesh->Data();
    AddDentTarget(data, dentCentre, dentRadius, dentDepth);
    SetMesh(std::make_shared<const Mesh>(mesh->Name() + " (dented)", std::move(data)));
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index == 0 ? _weight : 0.0f;
}

}  // namespace engine
