/*
 * Picks the mesh's material once, on the first frame; a missing renderer or an empty list is
 * logged and leaves the object as it was.
 */
#include "city/traffic/RandomMat.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "presentation/utils/Helpers.h"

namespace City::Traffic {

void RandomMat::OnFirstFrame() {
    const std::string where = "RandomMat on \"" + GetObject().Path() + "\": ";
    engine::MeshRenderer* renderer = GetObject().FindComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::Error(where + "expected a MeshRenderer on the same object; nothing to dress");
        return;
    }
    if (materials.empty()) {
        engine::Log::Error(where + "expected at least one material; the mesh keeps its own");
        return;
    }
    // A null entry in the list can be drawn too; the mesh then keeps the material it has.
    if (auto material = KelCommon::Utils::Helpers::GetRandomItem(materials)) renderer->SetMaterial(material);
}

}  // namespace City::Traffic
