/*
 * Passes bound materials, meshes and tints on to renderers. The plain and skinned binders share
 * two helpers, which works because a skinned renderer converts to the MeshRenderer pointer they
 * take.
 */
#include "presentation/binders/RendererBinders.h"

namespace KelCommon::Binders {

namespace {

void ApplyMaterial(engine::MeshRenderer* renderer, const MaterialRef& material) {
    if (renderer && material) renderer->SetMaterial(material);
}

// The renderer is null once the component is gone. A null mesh, such as an observable not yet
// filled at binding, keeps the present one.
void ApplyMesh(engine::MeshRenderer* renderer, const MeshRef& mesh) {
    if (renderer && mesh) renderer->SetMesh(mesh);
}

}  // namespace

void ZBindMaterial::SetValue(const MaterialRef& value) {
    ApplyMaterial(TargetComponent(), value);
}
void ZBindMesh::SetValue(const MeshRef& value) {
    ApplyMesh(TargetComponent(), value);
}
void ZBindSkinnedMaterial::SetValue(const MaterialRef& value) {
    ApplyMaterial(TargetComponent(), value);
}
void ZBindSkinnedMesh::SetValue(const MeshRef& value) {
    ApplyMesh(TargetComponent(), value);
}

void ZBindSpriteColor::SetValue(const engine::Color& value) {
    if (engine::MeshRenderer* renderer = TargetComponent()) renderer->OwnMaterial().color = value;
}

}  // namespace KelCommon::Binders
