// A prefab file as the loader meets it: any bytes, read with every component type the game's libraries
// register and the shipped layer names, nested templates taken from the shipped prefabs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "city/CityComponents.h"
#include "engine/EngineComponents.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/LayerTable.h"
#include "fuzz/FuzzSupport.h"
#include "garage/GarageComponents.h"
#include "presentation/PresentationComponents.h"
#include "tutorial/TutorialComponents.h"

namespace {

struct Loader {
    fuzzing::QuietLog quiet;
    engine::ComponentFactory factory;
    engine::LayerTable layers;
    engine::ResourceStore store{factory, layers, fuzzing::AssetsFolder()};

    Loader() {
        // Every library's component types but the engine sandbox's, which no shipped scene uses.
        engine::RegisterEngineComponents(factory);
        KelCommon::RegisterPresentationComponents(factory);
        Tutorial::RegisterTutorialComponents(factory);
        City::RegisterCityComponents(factory);
        Garage::RegisterGarageComponents(factory);
        if (!engine::LoadLayerTable(store, "layers", layers))
            fuzzing::Fail("the shipped layers.json did not load");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Loader loader;
    loader.store.AddPrefabSource("fuzzed", std::string(fuzzing::AsText(data, size)));
    const engine::Prefab* prefab = loader.store.GetPrefab("fuzzed");
    if (!prefab && loader.store.LastErrors().empty())
        fuzzing::Fail("a prefab that did not load gave no reason");
    return 0;
}
