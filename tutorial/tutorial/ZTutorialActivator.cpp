/*
 * Switches its object on or off as the tutorial reports steps, through a listener added on the
 * first frame and removed on destruction.
 */
#include "tutorial/tutorial/ZTutorialActivator.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace Tutorial {

void ZTutorialActivator::OnFirstFrame() {
    const ITutorial* tutorial = _tutorial.Instance();
    if (!tutorial) return;
    _steps = tutorial->StepIndex();
    // Inactive, the component still hears the step that shows its object again.
    _subscription =
        _steps.Listeners().Add([self = engine::WeakRef<ZTutorialActivator>::To(this)](const int32_t& step) {
            if (ZTutorialActivator* activator = self.Get()) activator->OnStep(step);
        });
}

void ZTutorialActivator::OnDestroyed() {
    // Still null if the first frame never came or found no tutorial.
    if (_steps) _steps.Listeners().Remove(_subscription);
}

void ZTutorialActivator::OnStep(int32_t step) {
    engine::Log::Info(std::to_string(step) + " - " + std::to_string(unlockStep));
    // With unlockStep 3, step 2 deactivates the object and step 3 activates it.
    GetObject().SetActive(step >= unlockStep);
}

}  // namespace Tutorial
