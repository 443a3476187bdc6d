#pragma once

#include <string>

#include "core/observable/ObservableData.h"
#include "core/text/TypeNames.h"

namespace Core::LevelLoader {
struct LevelEntry;
}

namespace City::RideCounter {

// Counts finished rides towards the level's quota; both scenes show it.
class IRideCount {
public:
    virtual ~IRideCount() = default;
    virtual void Increase() = 0;
    virtual void Init(const Core::LevelLoader::LevelEntry& level) = 0;
    virtual bool Complete() const = 0;
    virtual KelCommon::Core::ObservableData<std::string> LabelRideCount() const = 0;
};
KEL_TYPE_NAME(IRideCount, "City.RideCounter.IRideCount")

}  // namespace City::RideCounter
