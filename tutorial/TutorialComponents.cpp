/*
 * Gathers the library's registrations into one call by handing the same factory to the toast,
 * animation and guide registrars in turn.
 */
#include "tutorial/TutorialComponents.h"

#include "tutorial/animation/AnimationComponents.h"
#include "tutorial/toast/ToastComponents.h"
#include "tutorial/tutorial/RegisterTutorial.h"

namespace Tutorial {

void RegisterTutorialComponents(engine::ComponentFactory& factory) {
    Toast::RegisterToastComponents(factory);
    Animation::RegisterAnimationComponents(factory);
    RegisterTutorialGuideComponents(factory);
}

}  // namespace Tutorial
