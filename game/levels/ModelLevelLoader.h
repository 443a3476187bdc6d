#pragma once

#include <cstdint>
#include <string_view>

#include "core/interfaces/IGarage.h"
#include "core/interfaces/IIdleGame.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IRating.h"
#include "core/interfaces/IRideCount.h"
#include "core/registry/ObservableService.h"
#include "engine/base/Trackable.h"
#include "game/levels/LevelLibrary.h"

namespace engine {
class ResourceStore;
}

namespace Core::LevelLoader {

// Owns the level list and the one live level object (a level's city or garage). Each load
// replaces that object, re-initialises the global models with the level's entry and then calls
// its completion before returning. Level numbers past the end of the list play the last level
// again; a load that cannot be done (a missing template) logs why, keeps the live level and does
// not complete.
class ModelLevelLoader final : public ILevelLoader, public engine::Trackable {
public:
    // Loads the level list "levels" (levels.json) and its cars from `store`.
    explicit ModelLevelLoader(engine::ResourceStore& store);
    explicit ModelLevelLoader(LevelLibrary library);

    engine::WeakRef<engine::SceneObject> LoadCity(int32_t levelId,
                                                  KelCommon::Core::Callback onCompleted) override;
    engine::WeakRef<engine::SceneObject> LoadGarage(int32_t levelId,
                                                    KelCommon::Core::Callback onCompleted) override;
    void PrepareCity(int32_t levelId) override { Prepare(levelId, "city"); }
    void PrepareGarage(int32_t levelId) override { Prepare(levelId, "garage"); }
    const LevelEntry& CurLevel(int32_t level) const override;
    const Garage::VehicleData* CarNamed(const std::string& name) override;

    const LevelLibrary& Library() const { return _data; }
    engine::WeakRef<engine::SceneObject> CurrentScene() const { return _currentScene; }

private:
    // The index of the entry that plays level `levelId`, or -1 when the list is empty.
    int32_t EntryIndex(int32_t levelId, bool report) const;
    engine::SceneObject* ReplaceScene(int32_t levelId, std::string_view field);
    void Prepare(int32_t levelId, std::string_view field);
    void InitModels(const LevelEntry& entry);
    bool PlaceCar(const LevelEntry& entry, int32_t levelId, engine::SceneObject& level);

    KelCommon::Core::ObservableService<Garage::IGarage> _vehicleProvider;
    KelCommon::Core::ObservableService<Rating::IRating> _rating;
    KelCommon::Core::ObservableService<IdleGame::IIdleGame> _idleGame;
    KelCommon::Core::ObservableService<City::RideCounter::IRideCount> _rideCounter;
    LevelLibrary _data;
    engine::WeakRef<engine::SceneObject> _currentScene;
};

}  // namespace Core::LevelLoader
