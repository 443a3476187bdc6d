// vehicles/<name>.json as the level list loads it: any bytes as a car named by a one-level list,
// then the car's tables read as the garage and the city read them.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/observable/ObservableData.h"
#include "economy/data/VehicleData.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/LayerTable.h"
#include "fuzz/DataFolder.h"
#include "fuzz/FuzzSupport.h"
#include "game/levels/LevelLibrary.h"

namespace {

constexpr const char* kOneCarList =
    R"({"levels":[{"city":"city_1","garage":"garage_1","vehicleData":["fuzzed"]}]})";

fuzzing::DataFolder& Folder() {
    static fuzzing::DataFolder folder("vehicle");
    static const bool listWritten = (folder.Write("levels.json", kOneCarList), true);
    (void)listWritten;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzzing::QuietLog quiet;
    static engine::ComponentFactory factory;
    static engine::LayerTable layers;
    static engine::ResourceStore store(factory, layers, Folder().Path());
    engine::MemoryPrefStore saved;
    engine::PrefStore* previous = engine::Prefs::SetCurrent(&saved);

    Folder().Write("vehicles/fuzzed.json", fuzzing::AsText(data, size));
    store.SetDataFolder(Folder().Path());
    const auto library = Core::LevelLoader::LevelLibrary::Load(store);
    for (const auto& level : library.Data().levels) {
        for (const Core::Garage::VehicleData* car : level.vehicleData) {
            (void)library.CarProblem(*car);
            // Every step the upgrades can reach, as the garage's stand walks them.
            const auto steps = static_cast<int32_t>(std::max(car->gasLevels.size(), car->gearLevels.size()));
            for (int32_t step = -1; step <= steps + 1; ++step) {
                car->State.SetValue({true, step, step});
                (void)car->GasLevel();
                (void)car->GearLevel();
                (void)car->GasNextLevel();
                (void)car->GearNextLevel();
            }
        }
    }

    engine::Prefs::SetCurrent(previous);
    return 0;
}
