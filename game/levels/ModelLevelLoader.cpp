#include "game/levels/ModelLevelLoader.h"

#include <limits>
#include <string>

#include "economy/data/VehicleData.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TextWarmUp.h"
#include "engine/ui/UiResources.h"
#include "engine/ui/UiScreen.h"

namespace Core::LevelLoader {
namespace {

// Long enough to keep the reading out of the load's own frames, short enough to be done before the
// quickest player leaves the scene.
constexpr double kReadAheadSeconds = 0.5;
// The next level's other scene, in a frame of its own after that.
constexpr double kNextLevelReadAheadSeconds = 1.0;

}  // namespace

ModelLevelLoader::ModelLevelLoader(engine::ResourceStore& store)
    : ModelLevelLoader(LevelLibrary::Load(store)) {}

ModelLevelLoader::ModelLevelLoader(LevelLibrary library) : _data(std::move(library)) {}

int32_t ModelLevelLoader::EntryIndex(int32_t levelId, bool report) const {
    const auto count = static_cast<int32_t>(_data.Data().levels.size());
    if (count == 0) {
        if (report) engine::Log::Error(_data.Label() + ": no level to play: the level list is empty");
        return -1;
    }
    if (levelId < 0) {
        if (report)
            engine::Log::Error("Level " + std::to_string(levelId) + " does not exist; playing level 0");
        return 0;
    }
    if (levelId >= count) {
        if (report)
            engine::Log::Info("Level " + std::to_string(levelId) + " is past the last level; playing level " +
                              std::to_string(count - 1) + " again");
        return count - 1;
    }
    return levelId;
}

const LevelEntry& ModelLevelLoader::CurLevel(int32_t level) const {
    static const LevelEntry kNoLevel;  // only when the list failed to load, which was logged
    const int32_t index = EntryIndex(level, false);
    return index < 0 ? kNoLevel : _data.Data().levels[static_cast<std::size_t>(index)];
}

const Garage::VehicleData* ModelLevelLoader::CarNamed(const std::string& name) {
    return _data.FindOrLoadCar(name);
}

engine::SceneObject* ModelLevelLoader::ReplaceScene(int32_t levelId, std::string_view field) {
    const int32_t index = EntryIndex(levelId, true);
    if (index < 0) return nullptr;
    const LevelEntry& entry = _data.Data().levels[static_cast<std::size_t>(index)];
    const std::string problem = _data.TemplateProblem(static_cast<std::size_t>(index), field);
    if (!problem.empty()) {
        engine::Log::Error(problem);
        return nullptr;
    }
    const engine::PrefabRef& scene = field == "city" ? entry.city : entry.garage;
    if (!scene.Get()) {
        engine::Log::Error(_data.Label() + ": /levels/" + std::to_string(index) + "/" + std::string(field) +
                           ": the template \"" + scene.Name() + "\" could not be loaded (see above)");
        return nullptr;
    }
    // The old level goes at the end of the frame, after the new one's components have registered.
    if (engine::SceneObject* old = _currentScene.Get()) old->Destroy();
    engine::SceneObject* level = scene.Instantiate(nullptr);
    _currentScene = engine::WeakRef<engine::SceneObject>::To(level);
    InitModels(entry);
    // The level's other scene is read ahead in a frame of its own, a while after this load's: the
    // load that needs it does not spend its frame reading the files. So is the next level's, which
    // the next load needs instead when this scene ends the level (the tutorial's garage, a level's
    // last fare).
    if (level) {
        const engine::PrefabRef other = field == "city" ? entry.garage : entry.city;
        level->GetWorld().Wait(kReadAheadSeconds, [other] { other.Preload(); });
        const LevelEntry& next =
            CurLevel(levelId < std::numeric_limits<int32_t>::max() ? levelId + 1 : levelId);
        const engine::PrefabRef nextOther = field == "city" ? next.garage : next.city;
        if (!(nextOther == other))
            level->GetWorld().Wait(kNextLevelReadAheadSeconds, [nextOther] { nextOther.Preload(); });
    }
    return level;
}

void ModelLevelLoader::Prepare(int32_t levelId, std::string_view field) {
    const LevelEntry& entry = CurLevel(levelId);
    const engine::PrefabRef& scene = field == "city" ? entry.city : entry.garage;
    const engine::Prefab* prefab = scene.Preloaded();
    // Only a drawn game shows text; a headless one would make glyphs nobody sees.
    const engine::World* world = engine::World::Current();
    if (prefab && world && world->Renderer())
        engine::UiResources::Shared().TextAhead().Queue(*prefab, engine::UiScreenSize());
}

void ModelLevelLoader::InitModels(const LevelEntry& entry) {
    if (auto* idle = _idleGame.Instance()) idle->Init(entry);
    if (auto* rating = _rating.Instance()) rating->Init(entry);
    if (auto* garage = _vehicleProvider.Instance()) garage->Init(entry);
    _rideCounter.Try([&](City::RideCounter::IRideCount& counter) { counter.Init(entry); });
}

bool ModelLevelLoader::PlaceCar(const LevelEntry& entry, int32_t levelId, engine::SceneObject& level) {
    Garage::IGarage* garage = _vehicleProvider.Instance();
    const Garage::VehicleData* car = garage ? garage->CurrentVehicle() : nullptr;
    if (!car) {
        if (entry.vehicleData.empty()) {
            engine::Log::Error(_data.Label() + ": /levels/" + std::to_string(EntryIndex(levelId, false)) +
                               "/vehicleData: Level " + std::to_string(levelId) + " has no car to drive");
            return false;
        }
        // A saved choice from a longer car list: drive the first car, and select it so that fuel
        // and durability follow the car that is actually driven.
        engine::Log::Error("The selected car is not in level " + std::to_string(levelId) + "'s " +
                           std::to_string(entry.vehicleData.size()) + " cars; placing car 0");
        car = entry.vehicleData.front();
        if (garage) {
            garage->SelectCar(*car);
            garage->RefillGas();
            garage->RefillHealth();
        }
    }
    const std::string problem = _data.CarProblem(*car);
    if (!problem.empty()) {
        engine::Log::Error(problem);
        return false;
    }
    if (!car->cityTemplate.Instantiate(&level)) {
        engine::Log::Error("The car \"" + car->name + "\" could not be placed: its template \"" +
                           car->cityTemplate.Name() + "\" could not be loaded (see above)");
        return false;
    }
    return true;
}

engine::WeakRef<engine::SceneObject> ModelLevelLoader::LoadCity(int32_t levelId,
                                                                KelCommon::Core::Callback onCompleted) {
    engine::SceneObject* level = ReplaceScene(levelId, "city");
    if (!level) return {};
    const LevelEntry& entry = CurLevel(levelId);
    if (!PlaceCar(entry, levelId, *level)) {
        level->Destroy();
        return {};
    }
    auto handle = engine::WeakRef<engine::SceneObject>::To(level);
    if (onCompleted) onCompleted();
    return handle;
}

engine::WeakRef<engine::SceneObject> ModelLevelLoader::LoadGarage(int32_t levelId,
                                                                  KelCommon::Core::Callback onCompleted) {
    engine::SceneObject* level = ReplaceScene(levelId, "garage");
    if (!level) return {};
    auto handle = engine::WeakRef<engine::SceneObject>::To(level);
    if (onCompleted) onCompleted();
    return handle;
}

}  // namespace Core::LevelLoader
