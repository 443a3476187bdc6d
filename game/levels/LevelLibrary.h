#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/data/LevelEntry.h"
#include "economy/data/VehicleData.h"
#include "engine/base/Trackable.h"

namespace engine {
class ResourceStore;
}

namespace Core::LevelLoader {

// The level list of the data folder with the cars it names, loaded once at start-up. Every car is
// loaded once, however many levels list it, and its saved state is connected then. Problems are
// logged as they are found, each naming the file and the entry; a level with a missing template
// stays in the list and fails with the same line when it is loaded, a car that cannot be loaded
// is left out of the levels that name it.
class LevelLibrary {
public:
    LevelLibrary() = default;
    LevelLibrary(LevelLibrary&&) = default;
    LevelLibrary& operator=(LevelLibrary&&) = default;

    static LevelLibrary Load(engine::ResourceStore& store, std::string_view listName = "levels");

    const LevelData& Data() const { return _data; }
    const std::string& Label() const { return _label; }

    // Why level `index` cannot be played from its `field` ("city" or "garage") template, or empty
    // when it can; the text is the line logged at start-up.
    std::string TemplateProblem(std::size_t index, std::string_view field) const;
    // Why a car cannot be driven in the city, or empty.
    std::string CarProblem(const Garage::VehicleData& car) const;

    // Every problem found at load, as logged; the game cannot be played from a list with any.
    const std::vector<std::string>& Problems() const { return _problems; }
    // Logs a problem of the data and keeps it.
    void Problem(const std::string& line);

    // The car of `vehicles/<name>.json`, loaded (and its saved state connected) the first time it
    // is asked for; null when the file does not load.
    const Garage::VehicleData* FindOrLoadCar(const std::string& name);

private:
    std::string PrefabsFolder() const;

    LevelData _data;
    std::vector<std::unique_ptr<Garage::VehicleData>> _cars;
    std::vector<std::string> _cityNames;  // as authored, per level, for the messages
    std::vector<std::string> _garageNames;
    std::vector<std::string> _problems;
    std::string _label;
    std::string _dataFolderName;
    engine::WeakRef<engine::ResourceStore> _store;
};

}  // namespace Core::LevelLoader
