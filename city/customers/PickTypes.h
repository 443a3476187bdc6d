#pragma once

#include <cstdint>

#include "core/interfaces/IPickSystem.h"
#include "core/text/EnumNames.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"
#include "presentation/utils/EnumFields.h"

namespace City::CustomerSystem {

// The kind of a ride: against the clock, carefully, or at leisure.
enum class CustomerMode : int32_t { Time = 0, Safe = 1, None = 2 };
KEL_ENUM_NAMES(CustomerMode, "Time", "Safe", "None")
KEL_TYPE_NAME(CustomerMode, "City.CustomerSystem.CustomerMode")
inline auto FieldEnumNames(CustomerMode e) {
    return KelCommon::Utils::EnumFieldNames(e);
}

// What a customer point is for while it is shown.
enum class PickPointState : int32_t { Pick = 0, Drop = 1 };
KEL_ENUM_NAMES(PickPointState, "Pick", "Drop")
KEL_TYPE_NAME(PickPointState, "City.CustomerSystem.PickPointState")

// A customer point tells its pick system that the car has reached it.
struct SignalVisitPoint {
    engine::WeakRef<CustomerPoint> point;
};
KEL_TYPE_NAME(SignalVisitPoint, "City.CustomerSystem.SignalVisitPoint")

}  // namespace City::CustomerSystem
