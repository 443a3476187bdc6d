#pragma once

#include <cstdint>
#include <string>

#include "core/EngineTypes.h"
#include "core/text/EnumNames.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"

namespace KelCommon::Controls {

enum class TriggerState : int32_t { Enter = 0, Exit = 1 };
KEL_ENUM_NAMES(TriggerState, "Enter", "Exit")
KEL_TYPE_NAME(TriggerState, "KelCommon.Controls.TriggerState")

// A body touched a trigger emitter: the emitter's key, the collider that touched it, and how.
struct SignalTrigger {
    std::string arg;
    engine::WeakRef<engine::Collider> other;
    TriggerState state = TriggerState::Enter;
};
KEL_TYPE_NAME(SignalTrigger, "KelCommon.Controls.SignalTrigger")

}  // namespace KelCommon::Controls
