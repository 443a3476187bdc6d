/*
 * Computes the texture offset from total elapsed time each frame instead of adding to it, so the
 * speed does not depend on the frame rate.
 */
#include "presentation/scene/ScrollTexture.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace KelCommon::Utils {

void ScrollTexture::OnFirstFrame() {
    if (auto* renderer = GetObject().FindComponent<engine::MeshRenderer>()) {
        // The copy is made before the material is fetched; otherwise other renderers sharing it
        // would slide too.
        renderer->OwnMaterial();
        mat = renderer->SharedMaterial();
    }
}

void ScrollTexture::OnFrame() {
    const std::shared_ptr<engine::Material> material = mat.lock();
    if (!material) return;
    material->textureOffset = delta * static_cast<float>(GetTime().RealTimeSinceStartup());
}

}  // namespace KelCommon::Utils
