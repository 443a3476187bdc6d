#pragma once

namespace engine {
class ComponentFactory;
}

namespace Animation {

// Registers AnimationService with its prefab fields.
void RegisterAnimationComponents(engine::ComponentFactory& factory);

}  // namespace Animation
