#pragma once

#include <string>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace Core::Garage {
struct VehicleData;
}

namespace engine {
class Collider;
class PrefabRef;
class SceneObject;
}  // namespace engine

namespace Garage::Cars {

// What the garage's car stands share: the car they show (`data`, a car asset's name, found among
// the levels' cars on the first frame), the zone whose player opens the panel, and a copy of a
// display template placed under the stand. The stand is the host model of the binders and buttons
// under it.
class CarStand : public engine::Component,
                 public virtual KelCommon::Core::IModel,
                 public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    template <typename T>
    using Observable = KelCommon::Core::ObservableData<T>;
    using KelCommon::Core::IModel::Signal;

    Observable<engine::WeakRef<engine::Collider>> TriggerZone{engine::WeakRef<engine::Collider>()};
    Observable<float> Health{1.0f};
    Observable<bool> CanvasVisible{false};

    std::string data;

    void Signal(const std::string& signal) override = 0;
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

    // The stand's car; nullptr before the first frame and for a `data` no level names.
    const ::Core::Garage::VehicleData* Car() const { return _data; }
    // The display copy under the stand; null before the first frame or without a template.
    engine::SceneObject* Display() const { return _car.Get(); }

    virtual void Refresh() = 0;

protected:
    CarStand();

    // Finds the car, places the display copy, listens to the zone, refreshes.
    void OnFirstFrame() override;
    virtual const engine::PrefabRef* DisplayTemplate() const = 0;

    // Buys a free car that is still locked (it pays nothing and raises the rating once).
    void TakeFreeCar() const;
    // "⾦币不⾜" or another refusal, when a toast service is registered.
    static void ShowToast(const std::string& message);

    KelCommon::Core::PropertyTable _properties;

private:
    void OnZone(const engine::WeakRef<engine::Collider>& body);

    const ::Core::Garage::VehicleData* _data = nullptr;
    engine::WeakRef<engine::SceneObject> _car;
};

}  // namespace Garage::Cars
