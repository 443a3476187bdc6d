#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

Material& MeshRenderer::OwnMaterial() {
    if (!_ownsMaterial) {
        _material = _material ? std::make_shared<Material>(*_material) : std::make_shared<Material>();
        _ownsMaterial = true;
    }
    return *_material;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index == 0) _weight = std::clamp(weight, 0.0f, 100.0f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const { return index == 0 ? _weight : 0.0f; }

}  // namespace engine
