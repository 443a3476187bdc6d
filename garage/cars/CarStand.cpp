/*
 * Runs the part of a car stand's life that its derived stands share. The first frame resolves the
 * car by name, places the display copy, subscribes to the zone and refreshes; from then on each
 * zone notification sets the panel's visibility and refreshes again. Derived stands supply the
 * template and the Refresh.
 */
#include "garage/cars/CarStand.h"

#include "core/interfaces/IToast.h"
#include "core/registry/ObservableService.h"
#include "economy/data/VehicleData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefab/PrefabRef.h"
#include "engine/scene/SceneObject.h"
#include "garage/cars/CarLookup.h"

namespace Garage::Cars {

using KelCommon::Core::ObservableService;

CarStand::CarStand() {
    _properties.Add("TriggerZone", TriggerZone);
    _properties.Add("Health", Health);
    _properties.Add("CanvasVisible", CanvasVisible);
}

void CarStand::OnFirstFrame() {
    _data = FindCar(data);
    if (!_data) {
        engine::Log::Error(GetObject().Path() + ": the car \"" + data +
                           "\" is not among the levels' cars, so this stand shows and sells nothing");
        // Leaving here also skips the zone listener, so walking up to a stand without a car opens
        // no panel.
        return;
    }
    // The copy keeps its template's own placement, relative to the stand.
    const engine::PrefabRef* display = DisplayTemplate();
    if (display && display->IsSet()) {
        if (engine::SceneObject* copy = display->Instantiate(&GetObject()))
            _car = engine::WeakRef<engine::SceneObject>::To(copy);
    } else {
        engine::Log::Error(GetObject().Path() + ": no display template is set, so the stand shows no car");
    }
    TriggerZone.Listeners().Add(
        [self = engine::WeakRef<CarStand>::To(this)](const engine::WeakRef<engine::Collider>& body) {
            if (CarStand* stand = self.Get()) stand->OnZone(body);
        });
    // Comes last because the derived Refresh reads the car and the display copy set above.
    Refresh();
}

void CarStand::OnZone(const engine::WeakRef<engine::Collider>& body) {
    const engine::Collider* entered = body.Get();
    // An empty reference or a body without the Player tag closes the panel.
    CanvasVisible.SetValue(entered && entered->GetObject().CompareTag("Player"));
    Refresh();
}

void CarStand::TakeFreeCar() const {
    // The unlocked check keeps repeated refreshes from buying the car again.
    if (_data && _data->cost <= 0 && !_data->State.Value().unlocked) _data->Purchase();
}

void CarStand::ShowToast(const std::string& message) {
    engine::PlayEffect("refuse");
    ObservableService<Toast::IToast>::Try([&](Toast::IToast& toast) { toast.Show(message, -1.0f); });
}

}  // namespace Garage::Cars
