/*
 * Swaps a mesh's material for a translucent copy on request, then moves that copy's colour toward
 * the original frame by frame until it is opaque enough to put the mesh's own material back. The
 * `idle` flag gates the per-frame work: SetTransparent clears it and OnFrame sets it again.
 */
#include "presentation/camera/ZTransparentable.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Core::View {

void ZTransparentable::OnAlive() {
    engine::MeshRenderer* renderer = GetObject().FindComponent<engine::MeshRenderer>();
    _mr = engine::WeakRef<engine::MeshRenderer>::To(renderer);
    if (!renderer) return;
    renderer->OwnMaterial();
    idleMat = renderer->SharedMaterial();
    if (idleMat) originColor = idleMat->color;
}

void ZTransparentable::SetTransparent() {
    engine::MeshRenderer* renderer = _mr.Get();
    if (!renderer || !transpMat) return;
    idle = false;
    // A copy, so that fading one mesh does not fade every mesh sharing the editor material.
    auto faded = std::make_shared<engine::Material>(*transpMat);
    faded->color = originColor;
    faded->color.a = kTransparentAlpha;
    renderer->SetMaterial(std::move(faded));
}

void ZTransparentable::OnFrame() {
    if (idle) return;
    engine::MeshRenderer* renderer = _mr.Get();
    if (!renderer || !renderer->SharedMaterial()) return;
    if (renderer->SharedMaterial()->color.a > kRestoreAlpha) {
        renderer->SetMaterial(idleMat);
        idle = true;
    }
    engine::Material& current = *renderer->SharedMaterial();
    // The step closes a share of the remaining gap: with alpha 0.1, target 1 and a delta of 0.1,
    // alpha becomes 0.19. The clamp keeps a long frame from overshooting.
    const float f = std::clamp(GetTime().DeltaTime(), 0.0f, 1.0f);
    current.color.r += (originColor.r - current.color.r) * f;
    current.color.g += (originColor.g - current.color.g) * f;
    current.color.b += (originColor.b - current.color.b) * f;
    current.color.a += (originColor.a - current.color.a) * f;
}

}  // namespace Core::View
