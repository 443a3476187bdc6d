#include "garage/trigger/TriggerReporter.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "garage/trigger/TriggerGarageInfo.h"
#include "presentation/utils/FindObservable.h"

namespace Garage {

template <typename Record>
void TriggerReporter<Record>::OnFirstFrame() {
    _observable = KelCommon::Utils::Helpers::FindObservable<Record>(GetObject(), key);
}

template <typename Record>
void TriggerReporter<Record>::OnTriggerEnter(engine::Collider& other) {
    // The tutorial hears of every entry, even on a trigger whose station could not be found.
    if (Tutorial::ITutorial* tutorial = _tutorial.Instance()) {
        tutorial->Signal(Tutorial::TutorialSignal{Tutorial::TutorialEventType::UseTrigger,
                                                  engine::WeakRef<engine::Transform>::To(&GetTransform())});
    }
    if (_observable) _observable.SetValue(EntryRecord(other));
}

template <typename Record>
void TriggerReporter<Record>::OnTriggerExit(engine::Collider& other) {
    (void)other;
    Clear();
}

template <typename Record>
void TriggerReporter<Record>::OnDisabled() {
    // The body inside leaves no exit once the volume is off, so it counts as having left.
    Clear();
}

template <typename Record>
void TriggerReporter<Record>::Clear() const {
    if (ignoreExit || !_observable) return;
    _observable.SetValue(Record());
}

template class TriggerReporter<TriggerGarageInfo>;
template class TriggerReporter<engine::WeakRef<engine::Collider>>;

}  // namespace Garage
