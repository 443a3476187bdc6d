#pragma once

namespace engine {

class ComponentFactory;

// Registers the drawing and animation components for prefabs: MeshRenderer,
// SkinnedMeshRenderer, Camera, DirectionalLight, RenderSettings, ParticleSystem, Animator.
// Their fields are listed in docs/rendering.md.
void RegisterRenderComponents(ComponentFactory& factory);

}  // namespace engine
