#pragma once

#include <cstdint>

#include "core/EngineTypes.h"
#include "core/text/EnumNames.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"

namespace Tutorial {

// What a tutorial task waits for. Impossible is never reported.
enum class TutorialEventType : int32_t { Impossible = 0, CustomerPick = 1, CustomerDrop = 2, UseTrigger = 3 };
KEL_ENUM_NAMES(TutorialEventType, "Impossible", "CustomerPick", "CustomerDrop", "UseTrigger")
KEL_TYPE_NAME(TutorialEventType, "Tutorial.TutorialEventType")

// An event reported to the tutorial service, with the object it concerns (may be empty).
struct TutorialSignal {
    TutorialEventType EventType = TutorialEventType::Impossible;
    engine::WeakRef<engine::Transform> Target;
};
KEL_TYPE_NAME(TutorialSignal, "Tutorial.TutorialSignal")

}  // namespace Tutorial
