#include "app/autopilot/GarageErrands.h"

#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IRideCount.h"
#include "core/interfaces/ITutorial.h"
#include "core/registry/ObservableService.h"
#include "economy/data/VehicleData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "garage/cars/CarStand.h"
#include "garage/cars/ModelGarageTarget.h"
#include "garage/trigger/ZTriggerGarage.h"

namespace app {
namespace {

using KelCommon::Core::ObservableService;

// Zones worth a visit, in the order a player would make them; the cashier's deposit is not.
constexpr const char* kErrandZones[] = {"Withdraw Zone", "Hire Zone", "Upgrade Zone"};

void CollectZones(engine::SceneObject& object, const char* zoneName,
                  std::vector<engine::WeakRef<engine::SceneObject>>& out) {
    for (const auto& child : object.Children()) {
        if (child->Name() == zoneName) {
            if (engine::SceneObject* volume = child->FindChild("Volume"))
                if (volume->FindComponent<Garage::ZTriggerGarage>())
                    out.push_back(engine::WeakRef<engine::SceneObject>::To(volume));
            continue;
        }
        CollectZones(*child, zoneName, out);
    }
}

// The level object the player walks in: the root of the scene that holds it.
engine::SceneObject* LevelOf(engine::World& world) {
    for (const auto& root : world.Roots())
        if (root->FindComponentInChildren<Garage::Cars::CarStand>()) return root.get();
    return nullptr;
}

}  // namespace

// The stand of the car to drive, or the exit stand once the ride quota is met and it sells the
// level's goal car.
const Garage::Cars::CarStand* GarageErrands::StandToDrive() const {
    // The goal car, once the quota is met and the coins are there (or it is owned already),
    // completes the level.
    auto* rides = ObservableService<City::RideCounter::IRideCount>::Instance();
    auto* balance = ObservableService<KelCommon::Utils::Balance::IBalance>::Instance();
    if (rides && rides->Complete() && balance)
        if (const auto* exit = _exit.Get())
            if (const auto* goal = exit->Car();
                goal && (goal->State.Value().unlocked || balance->Observable().Value() >= goal->cost))
                return exit;
    auto* garage = ObservableService<Core::Garage::IGarage>::Instance();
    const Core::Garage::VehicleData* car = garage ? garage->CurrentVehicle() : nullptr;
    const Garage::Cars::CarStand* first = nullptr;
    for (const auto& ref : _stands) {
        const Garage::Cars::CarStand* stand = ref.Get();
        if (!stand) continue;
        if (!first) first = stand;
        if (car && stand->Car() == car) return stand;
    }
    return first;
}

void GarageErrands::Plan(engine::World& world) {
    _zones.clear();
    _stands.clear();
    _exit = {};
    _next = 0;
    engine::SceneObject* level = LevelOf(world);
    _level = engine::WeakRef<engine::SceneObject>::To(level);
    if (!level) return;
    for (const char* zone : kErrandZones) CollectZones(*level, zone, _zones);
    // The stands stay where they are for the level's life: found once, not every frame.
    for (auto* stand : level->FindComponentsInChildren<Garage::Cars::CarStand>()) {
        if (auto* exit = dynamic_cast<Garage::Cars::ModelGarageTarget*>(stand)) {
            if (!_exit) _exit = engine::WeakRef<Garage::Cars::ModelGarageTarget>::To(exit);
            continue;
        }
        _stands.push_back(engine::WeakRef<Garage::Cars::CarStand>::To(stand));
    }
}

void GarageErrands::Done() {
    ++_next;
}

std::optional<GarageErrands::Goal> GarageErrands::Next(engine::World& world, const glm::vec3&) {
    // The tutorial's arrow knows best.
    if (auto* arrow = ObservableService<Tutorial::ITutorialArrow>::Instance())
        if (const engine::Transform* target = arrow->Target().Get()) {
            Goal goal{target->Position(), "the tutorial's arrow", {}};
            if (auto* stand = target->GetObject().FindComponentInParents<Garage::Cars::CarStand>())
                goal.button = engine::WeakRef<engine::SceneObject>::To(
                    stand->GetObject().FindChild("Panel/Window/Card/Race"));
            return goal;
        }
    if (!_level) Plan(world);
    engine::SceneObject* level = _level.Get();
    if (!level) return std::nullopt;
    // Zones hidden since the round was planned (a station at its last level) are skipped.
    while (_next < _zones.size()) {
        engine::SceneObject* zone = _zones[_next].Get();
        if (zone && zone->IsActiveInHierarchy())
            return Goal{zone->GetTransform().Position(), zone->Parent()->Parent()->Name(), {}};
        ++_next;
    }
    const Garage::Cars::CarStand* stand = StandToDrive();
    if (!stand) return std::nullopt;
    engine::SceneObject* zone = stand->GetObject().FindChild("Zone");
    Goal goal{(zone ? zone : &stand->GetObject())->GetTransform().Position(), stand->GetObject().Name(), {}};
    goal.button =
        engine::WeakRef<engine::SceneObject>::To(stand->GetObject().FindChild("Panel/Window/Card/Race"));
    return goal;
}

}  // namespace app
