#include "city/traffic/RandomMat.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "presentation/utils/Helpers.h"

namespace City::Traffic {

void RandomMat::OnFirstFrame() {
    engine::MeshRenderer* renderer = GetObject().FindComponent<engine::MeshRenderer>();
    if (!renderer || materials.empty()) return;
    if (auto material = KelCommon::Utils::Helpers::GetRandomItem(materials)) renderer->SetMaterial(material);
}

}  // namespace City::Traffic
