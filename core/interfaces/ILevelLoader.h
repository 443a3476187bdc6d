#pragma once

#include <cstdint>
#include <string>

#include "core/EngineTypes.h"
#include "core/registry/Callback.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"

namespace Core::Garage {
struct VehicleData;
}

namespace Core::LevelLoader {

struct LevelEntry;

// Swaps the one live level object (a level's city or garage) and re-initialises the global models
// with that level's entry.
class ILevelLoader : public virtual KelCommon::Core::IModel {
public:
    // Both call `onCompleted` (when given) before they return the new level object.
    virtual engine::WeakRef<engine::SceneObject> LoadCity(int32_t levelId,
                                                          KelCommon::Core::Callback onCompleted) = 0;
    virtual engine::WeakRef<engine::SceneObject> LoadGarage(int32_t levelId,
                                                            KelCommon::Core::Callback onCompleted) = 0;
    // Called as the cover of LoadCity or LoadGarage goes up: gets that scene ready to be shown
    // (its template read, the glyphs its labels show queued to be made behind the cover).
    virtual void PrepareCity(int32_t levelId) = 0;
    virtual void PrepareGarage(int32_t levelId) = 0;
    // The authored entry of a level; the loader owns it for the whole run.
    virtual const LevelEntry& CurLevel(int32_t level) const = 0;
    // A car by its file name: one the levels list, or else loaded from the data folder now (the
    // last level's goal car, which no later garage sells); null when no such car loads.
    virtual const Garage::VehicleData* CarNamed(const std::string& name) = 0;
};
KEL_TYPE_NAME(ILevelLoader, "Core.LevelLoader.ILevelLoader")

}  // namespace Core::LevelLoader
