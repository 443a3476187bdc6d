/*
 * Counts finished rides and rebuilds the label from a listener on the count, so a new quota shows
 * only because Init touches the count.
 */
#include "economy/ridecount/RideCounter.h"

#include <limits>

#include "core/text/Format.h"
#include "economy/data/LevelEntry.h"

namespace City::RideCounter {

RideCounter::RideCounter() {
    _properties.Add("Count", _count);
    _properties.Add("LabelRideCount", _label);
}

void RideCounter::Connect() {
    // Connected before the listener is added; the Touch below then builds the first label.
    _count.ConnectPref("__ride_counter", 0);
    _count.Listeners().Add([this](const int32_t&) { UpdateLabel(); });
    _count.Touch();
}

void RideCounter::Init(const Core::LevelLoader::LevelEntry& level) {
    _targetCount = level.rideTarget;
    _count.Touch();
}

void RideCounter::Increase() {
    const int32_t count = _count.Value();
    // At the largest int the count stays put, since adding 1 would overflow.
    if (count < std::numeric_limits<int32_t>::max()) _count.SetValue(count + 1);
}

void RideCounter::UpdateLabel() {
    // Count 3 with quota 5 gives a white 3 and a yellow /5.
    const char* prefix = Complete() ? "<color=#00FF00>" : "<color=#FFFFFF>";
    _label.SetValue(prefix + KelCommon::Core::Format("{0}<color=#FFE10D>/{1}", _count.Value(), _targetCount));
}

}  // namespace City::RideCounter
