/*
 * Shows or hides scene objects by comparing one economy number with a minimum. Each concrete
 * binder only chooses the number to watch: its Observable looks up the registered owner and
 * returns that owner's level or count. The comparison itself is shared in OnLevel, and the count
 * binders add a particle burst on top of it.
 */
#include "garage/areas/LevelBinders.h"

#include <string>

#include "core/interfaces/IGarage.h"
#include "core/interfaces/IIdleGame.h"
#include "core/registry/ObservableService.h"
#include "economy/garage/MechanicModel.h"
#include "economy/garage/ModelParking.h"
#include "economy/idle/ModelDispatcher.h"
#include "economy/idle/ModelDriver.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace Garage {

using ::Core::Garage::IGarage;
using ::Core::IdleGame::IIdleGame;
using KelCommon::Core::ObservableData;
using KelCommon::Core::ObservableService;
using KelCommon::Core::TypeNames;

namespace {

// The registered owner of a watched value, or null with an error naming the binder's object.
template <typename Owner>
Owner* FindOwner(const engine::Component& binder) {
    // The lookup is done anew on each call and the pointer is not kept, so callers must test it
    // for null before reaching for a model.
    Owner* owner = ObservableService<Owner>::Instance();
    if (!owner)
        engine::Log::Error(binder.GetObject().Path() + ": no " + TypeNames<Owner>::Full() +
                           " is registered, so this object keeps its prefab state");
    return owner;
}

}  // namespace

namespace Areas {

void ZBindMinLevel::OnLevel(const int32_t& value) {
    // The minimum itself counts as reached: with minLevel 3, a value of 2 hides the object and 3
    // shows it.
    GetObject().SetActive(value >= minLevel);
}

void ZBindMinCount::OnFirstFrame() {
    // The base runs first and the flag is set after it, so an OnEnabled that arrives during
    // binding still finds _bound false and stays quiet.
    ZBindMinLevel::OnFirstFrame();
    _bound = true;
}

void ZBindMinCount::OnEnabled() {
    if (!_bound) return;
    if (auto* burst = GetObject().FindComponentInChildren<engine::ParticleSystem>()) burst->Play();
}

}  // namespace Areas

namespace DriverArea {

ObservableData<int32_t> ZBindDriverCount::Observable() const {
    IIdleGame* idle = FindOwner<IIdleGame>(*this);
    // What is returned is the observable, not its current number, so later changes can be
    // followed. Without an owner it is a null observable.
    return idle ? idle->Driver().Count() : nullptr;
}

ObservableData<int32_t> ZBindDriverLevel::Observable() const {
    IIdleGame* idle = FindOwner<IIdleGame>(*this);
    return idle ? idle->Driver().Level() : nullptr;
}

}  // namespace DriverArea

namespace DispatcherArea {

ObservableData<int32_t> ZBindDispatcherCount::Observable() const {
    IIdleGame* idle = FindOwner<IIdleGame>(*this);
    return idle ? idle->Dispatcher().Count() : nullptr;
}

ObservableData<int32_t> ZBindDispatcherLevel::Observable() const {
    IIdleGame* idle = FindOwner<IIdleGame>(*this);
    return idle ? idle->Dispatcher().Level() : nullptr;
}

}  // namespace DispatcherArea

namespace MechanicArea {

ObservableData<int32_t> ZBindMechanicCount::Observable() const {
    IGarage* garage = FindOwner<IGarage>(*this);
    // Mechanics belong to the garage, while drivers and dispatchers belong to the idle game, so a
    // missing owner affects only its own binders.
    return garage ? garage->Mechanic().Count() : nullptr;
}

ObservableData<int32_t> ZBindMechanicLevel::Observable() const {
    IGarage* garage = FindOwner<IGarage>(*this);
    return garage ? garage->Mechanic().Level() : nullptr;
}

}  // namespace MechanicArea

namespace ParkingArea {

ObservableData<int32_t> ZBindParkingLevel::Observable() const {
    IGarage* garage = FindOwner<IGarage>(*this);
    return garage ? garage->Parking().Level() : nullptr;
}

}  // namespace ParkingArea

}  // namespace Garage
