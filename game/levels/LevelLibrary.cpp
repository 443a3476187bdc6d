/*
 * Turns an authored level list and the car files it names into entries the game can play,
 * gathering faults as text instead of stopping at the first. Load walks the list in order, fetches
 * cars through FindOrLoadCar, and checks the scene templates once all entries are stored. Entries
 * point at cars owned by the library, so those pointers are good only while it keeps them.
 * TemplateProblem and CarProblem only build a message, so a later load can ask again and get the
 * same wording while the store is unchanged.
 */
#include "game/levels/LevelLibrary.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/log/Quote.h"
#include "engine/prefab/FieldTable.h"
#include "engine/resources/ResourceStore.h"
#include "game/levels/LevelFiles.h"

namespace Core::LevelLoader {

namespace {

std::string Quoted(std::string_view text) {
    return engine::QuoteForLog(text);
}

// A station's table with no record leaves the station with no level to be at.
template <typename Record>
void CheckTable(LevelLibrary& library, const std::vector<Record>& table, std::size_t level, const char* field,
                const char* station) {
    // Reporting does not drop the level: the entry keeps its empty table and its place in the
    // list.
    if (table.empty())
        library.Problem(library.Label() + ": /levels/" + std::to_string(level) + "/" + field + ": level " +
                        std::to_string(level) + "'s " + station +
                        " table is empty; it needs at least one record");
}

// A tank or durability of nothing ends every drive at once.
template <typename Step>
void CheckSteps(LevelLibrary& library, const std::string& label, const std::string& car,
                const std::vector<Step>& steps, const char* field, const char* what) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const float value = steps[i].value;
        // NaN fails every comparison, so the negated test catches it where `value <= 0.0f` would
        // let it through; isfinite adds infinity. A second step of 0 is reported at index 1.
        if (!(value > 0.0f) || !std::isfinite(value))
            library.Problem(label + ": /" + field + "/" + std::to_string(i) + "/value: the car " +
                            Quoted(car) + "'s " + what + " must be a positive number, not " +
                            std::to_string(value));
    }
}

}  // namespace

LevelLibrary LevelLibrary::Load(engine::ResourceStore& store, std::string_view listName) {
    LevelLibrary library;
    // Must be set before the first FindOrLoadCar, which reaches the store only through this
    // reference and returns null for a new car without it.
    library._store = engine::WeakRef<engine::ResourceStore>::To(&store);
    // Only the last part of the path goes into messages: a folder "game/data" with the list
    // "levels" gives the label "data/levels.json".
    library._dataFolderName = store.DataFolder().filename().generic_string();
    library._label = library._dataFolderName + "/" + std::string(listName) + ".json";

    LevelDataFile file;
    // On failure the library comes back with no levels and this one problem, so callers must be
    // ready for an empty list.
    if (!store.LoadRecord(listName, file)) {
        library.Problem(library._label +
                        ": the level list could not be loaded (see above); no level can be played");
        return library;
    }
    if (file.levels.empty()) library.Problem(library._label + ": /levels: the level list is empty");

    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        const LevelEntryFile& authored = file.levels[i];
        LevelEntry entry;
        // An empty name leaves the reference unset here; the template pass at the end reports it.
        if (!authored.city.empty()) entry.city = engine::PrefabRef(authored.city, store);
        if (!authored.garage.empty()) entry.garage = engine::PrefabRef(authored.garage, store);
        for (std::size_t j = 0; j < authored.vehicleData.size(); ++j) {
            const std::string& name = authored.vehicleData[j];
            // A car that fails is skipped, so positions close up: of A, B and C with B unreadable,
            // the entry holds A at 0 and C at 1. The message uses `j`, the position in the file.
            // Failures are not remembered, so each level naming B tries again and adds its own
            // line.
            if (const Garage::VehicleData* car = library.FindOrLoadCar(name)) {
                entry.vehicleData.push_back(car);
            } else {
                library.Problem(library._label + ": /levels/" + std::to_string(i) + "/vehicleData/" +
                                std::to_string(j) + ": level " + std::to_string(i) + " names the car " +
                                Quoted(name) + ", which could not be loaded from " + library._dataFolderName +
                                "/vehicles/" + name + ".json; the level goes on without it");
            }
        }
        entry.cashierLevels = authored.cashierLevels;
        entry.dispatcherLevels = authored.dispatcherLevels;
        entry.driverLevels = authored.driverLevels;
        entry.mechanicLevels = authored.mechanicLevels;
        entry.parkingLevels = authored.parkingLevels;
        // A negative target could never be reached, and a negative price never paid.
        if (authored.vehicleData.empty())
            library.Problem(library._label + ": /levels/" + std::to_string(i) + "/vehicleData: level " +
                            std::to_string(i) + " lists no car; it needs at least one to drive");
        CheckTable(library, authored.cashierLevels, i, "cashierLevels", "cashier");
        CheckTable(library, authored.dispatcherLevels, i, "dispatcherLevels", "dispatcher");
        CheckTable(library, authored.driverLevels, i, "driverLevels", "driver");
        CheckTable(library, authored.mechanicLevels, i, "mechanicLevels", "mechanic");
        CheckTable(library, authored.parkingLevels, i, "parkingLevels", "parking");
        // NaN needs this test of its own, since it is not below zero and would slip past the next
        // one. Negative infinity is reported by both.
        if (!std::isfinite(authored.ratingTarget))
            library.Problem(library._label + ": /levels/" + std::to_string(i) + "/ratingTarget: level " +
                            std::to_string(i) + "'s rating target must be a number");
        if (authored.ratingTarget < 0.0f)
            library.Problem(library._label + ": /levels/" + std::to_string(i) + "/ratingTarget: level " +
                            std::to_string(i) +
                            "'s rating target must not be negative; the level could "
                            "never be completed by its rating");
        if (authored.repairCost < 0)
            library.Problem(library._label + ": /levels/" + std::to_string(i) + "/repairCost: level " +
                            std::to_string(i) +
                            "'s repair cost must not be negative; no recharge could "
                            "be paid");
        entry.ratingTarget = authored.ratingTarget;
        entry.rideTarget = authored.rideTarget;
        entry.repairCost = authored.repairCost;
        // The entry and its two names are pushed together, so one index means the same level in
        // all three vectors; TemplateProblem checks its index against the entries alone and relies
        // on that.
        library._data.levels.push_back(std::move(entry));
        library._cityNames.push_back(authored.city);
        library._garageNames.push_back(authored.garage);
    }

    // Runs after the entries are stored because TemplateProblem looks them up by index; for a
    // level not yet pushed it would answer that the level does not exist.
    for (std::size_t i = 0; i < library._data.levels.size(); ++i) {
        for (const char* field : {"city", "garage"}) {
            const std::string problem = library.TemplateProblem(i, field);
            if (!problem.empty()) library.Problem(problem);
        }
    }
    return library;
}

void LevelLibrary::Problem(const std::string& line) {
    engine::Log::Error(line);
    _problems.push_back(line);
}

std::string LevelLibrary::PrefabsFolder() const {
    return _dataFolderName + "/prefabs";
}

std::string LevelLibrary::TemplateProblem(std::size_t index, std::string_view field) const {
    if (index >= _data.levels.size()) return _label + ": level " + std::to_string(index) + " does not exist";
    // Any field other than "city" is taken as the garage, so a misspelt field would check the
    // garage name under the wrong label.
    const std::string& name = field == "city" ? _cityNames[index] : _garageNames[index];
    const std::string where = _label + ": /levels/" + std::to_string(index) + "/" + std::string(field) +
                              ": level " + std::to_string(index);
    if (name.empty()) return where + " names no " + std::string(field) + " template";
    engine::ResourceStore* store = _store.Get();
    // A store that has gone away gives the same answer as a missing template, so callers need no
    // separate check for it.
    if (!store || !store->HasPrefab(name))
        return where + " names the template " + Quoted(name) + ", which is not in " + PrefabsFolder();
    return {};
}

// Covers the city template only, as that is what a drive places; the garage template is checked
// once, in FindOrLoadCar.
std::string LevelLibrary::CarProblem(const Garage::VehicleData& car) const {
    const std::string where =
        _dataFolderName + "/vehicles/" + car.name + ".json: /cityTemplate: the car " + Quoted(car.name);
    if (!car.cityTemplate.IsSet()) return where + " names no city template";
    engine::ResourceStore* store = _store.Get();
    if (!store || !store->HasPrefab(car.cityTemplate.Name()))
        return where + " names the template " + Quoted(car.cityTemplate.Name()) + ", which is not in " +
               PrefabsFolder();
    return {};
}

// Looks among the loaded cars first, so levels naming the same car share one object and its
// problems are logged once. A null result logs nothing here: the caller knows which level asked
// and words the message.
const Garage::VehicleData* LevelLibrary::FindOrLoadCar(const std::string& name) {
    for (const auto& car : _cars) {
        if (car->name == name) return car.get();
    }
    engine::ResourceStore* store = _store.Get();
    VehicleFile file;
    // The order matters: an empty name is refused before it becomes the path "vehicles/", and the
    // store is tested before it is used.
    if (name.empty() || !store || !store->LoadRecord("vehicles/" + name, file)) return nullptr;

    auto car = std::make_unique<Garage::VehicleData>();
    car->name = name;
    car->title = file.title;
    if (!file.cityTemplate.empty()) car->cityTemplate = engine::PrefabRef(file.cityTemplate, *store);
    if (!file.garageTemplate.empty()) car->garageTemplate = engine::PrefabRef(file.garageTemplate, *store);
    car->cost = file.cost;
    car->gearLevels = file.gearLevels;
    car->gasLevels = file.gasLevels;
    car->purchaseRating = file.purchaseRating;
    // Reached once per car, because later requests for the name return from the search above.
    car->ConnectState();

    const std::string label = _dataFolderName + "/vehicles/" + name + ".json";
    // Without a step the car has no tank or no durability: every drive would end at once.
    if (car->gasLevels.empty())
        Problem(label + ": /gasLevels: the car " + Quoted(name) + " has no tank step");
    if (car->gearLevels.empty())
        Problem(label + ": /gearLevels: the car " + Quoted(name) + " has no durability step");
    // An empty list passes this check without a word, which is why emptiness is tested separately
    // above.
    CheckSteps(*this, label, name, car->gasLevels, "gasLevels", "tank");
    CheckSteps(*this, label, name, car->gearLevels, "gearLevels", "durability");
    const std::string cityProblem = CarProblem(*car);
    if (!cityProblem.empty()) Problem(cityProblem);
    if (!car->garageTemplate.IsSet() || !store->HasPrefab(car->garageTemplate.Name())) {
        Problem(label + ": /garageTemplate: the car " + Quoted(name) +
                (car->garageTemplate.IsSet() ? " names the template " + Quoted(car->garageTemplate.Name()) +
                                                   ", which is not in " + PrefabsFolder()
                                             : std::string(" names no garage template")));
    }
    // A car with reported problems is still kept and returned; only an unreadable file gives null.
    // Each car has its own allocation, so pointers already handed to entries survive the vector
    // growing and the library being moved.
    _cars.push_back(std::move(car));
    // `car` is empty after the move, so the pointer is taken from the vector.
    return _cars.back().get();
}

}  // namespace Core::LevelLoader
