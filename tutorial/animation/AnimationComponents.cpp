/*
 * Makes AnimationService available to prefabs under its class name, with the coins' offset as its
 * one settable field.
 */
#include "tutorial/animation/AnimationComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "tutorial/animation/AnimationService.h"

namespace Animation {

void RegisterAnimationComponents(engine::ComponentFactory& factory) {
    factory.Register<AnimationService>("AnimationService").Field("offset", &AnimationService::offset);
}

}  // namespace Animation
