#pragma once

#include <string>

#include "core/signals/TutorialSignal.h"
#include "engine/base/Trackable.h"
#include "engine/prefab/FieldTable.h"
#include "presentation/utils/EnumFields.h"

namespace Tutorial {

// Prefabs name a task's event by its member name ("UseTrigger").
inline auto FieldEnumNames(TutorialEventType type) {
    return KelCommon::Utils::EnumFieldNames(type);
}

// One task of the tutorial script: the message shown while it is current, the object it points
// at (for a UseTrigger task also the volume to use) and the event that completes it.
struct TutorialTask {
    TutorialEventType Type = TutorialEventType::Impossible;
    std::string Message;
    engine::WeakRef<engine::Transform> Target;

    static void DescribeFields(engine::FieldTable<TutorialTask>& table) {
        table.Field("Type", &TutorialTask::Type)
            .Field("Message", &TutorialTask::Message)
            .Field("Target", &TutorialTask::Target);
    }
};

}  // namespace Tutorial
