#pragma once

#include <cstdint>
#include <vector>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "economy/data/LevelTables.h"

namespace Core::LevelLoader {
struct LevelEntry;
}

namespace Core::Garage {

// The parking lot: a level saved under "ParkingLevel" and never reset, so each level's table must
// be at least as long as the one before. Parking earns nothing.
class ModelParking final {
public:
    ModelParking();
    ModelParking(const ModelParking&) = delete;
    ModelParking& operator=(const ModelParking&) = delete;

    void Init(const LevelLoader::LevelEntry& level);
    bool Upgrade();

    const LevelLoader::ParkingLevel* LevelInfo() const;
    int32_t MaxLevel() const { return static_cast<int32_t>(_levels.size()) - 1; }
    KelCommon::Core::ObservableData<int32_t> Level() const { return _levelIndex; }
    const KelCommon::Core::PropertyTable& Properties() const { return _properties; }

private:
    std::vector<LevelLoader::ParkingLevel> _levels;
    KelCommon::Core::ObservableData<int32_t> _levelIndex{0};
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Core::Garage
