// levels.json as the game loads it at start-up: any bytes in place of the shipped list, with the
// shipped cars and prefabs beside it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/prefab/ComponentFactory.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/LayerTable.h"
#include "fuzz/DataFolder.h"
#include "fuzz/FuzzSupport.h"
#include "game/levels/LevelLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzzing::QuietLog quiet;
    // The statics are built once and reused by every run; the folder comes before the store, which
    // takes its path.
    static fuzzing::DataFolder folder("levels");
    static engine::ComponentFactory factory;
    static engine::LayerTable layers;
    static engine::ResourceStore store(factory, layers, folder.Path());
    engine::MemoryPrefStore saved;
    // Each run starts with empty preferences, so nothing saved by one input can affect the next.
    engine::PrefStore* previous = engine::Prefs::SetCurrent(&saved);

    folder.Write("levels.json", fuzzing::AsText(data, size));
    // Set again on every run, after the new list is written and before Load reads it.
    store.SetDataFolder(folder.Path());
    const auto library = Core::LevelLoader::LevelLibrary::Load(store);
    for (std::size_t i = 0; i < library.Data().levels.size(); ++i) {
        (void)library.TemplateProblem(i, "city");
        (void)library.TemplateProblem(i, "garage");
        for (const auto* car : library.Data().levels[i].vehicleData) (void)library.CarProblem(*car);
    }

    // Must happen before return: saved is a local, and the current store would otherwise point at
    // a destroyed object.
    engine::Prefs::SetCurrent(previous);
    return 0;
}
