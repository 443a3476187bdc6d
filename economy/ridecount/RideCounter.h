#pragma once

#include <cstdint>
#include <string>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"

namespace Core::LevelLoader {
struct LevelEntry;
}

namespace City::RideCounter {

// The rides finished over the whole game ("__ride_counter", never reset) against the current
// level's quota, and the label that shows them: the count green once the quota is met, white
// before, the slash and the quota yellow. The ride counter services of both scenes keep one.
class RideCounter {
public:
    RideCounter();
    RideCounter(const RideCounter&) = delete;
    RideCounter& operator=(const RideCounter&) = delete;

    // Loads the saved count and builds the label; once, when the service comes alive.
    void Connect();
    // Takes the level's quota (0 or less: no quota) and rebuilds the label.
    void Init(const Core::LevelLoader::LevelEntry& level);
    void Increase();
    bool Complete() const { return _count.Value() >= _targetCount; }

    int32_t TargetCount() const { return _targetCount; }
    KelCommon::Core::ObservableData<int32_t> Count() const { return _count; }
    KelCommon::Core::ObservableData<std::string> LabelRideCount() const { return _label; }
    const KelCommon::Core::PropertyTable& Properties() const { return _properties; }

private:
    void UpdateLabel();

    int32_t _targetCount = 0;
    KelCommon::Core::ObservableData<int32_t> _count{0};
    KelCommon::Core::ObservableData<std::string> _label{std::string()};
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace City::RideCounter
