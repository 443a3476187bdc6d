// Where each staff desk finds its worker model.
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IIdleGame.h"
#include "core/registry/ObservableService.h"
#include "economy/garage/MechanicModel.h"
#include "economy/idle/ModelDispatcher.h"
#include "economy/idle/ModelDriver.h"
#include "garage/areas/ModelDispatcherArea.h"
#include "garage/areas/ModelDriverArea.h"
#include "garage/areas/ModelMechanicArea.h"

namespace Garage {

using ::Core::Garage::IGarage;
using ::Core::IdleGame::IIdleGame;
using KelCommon::Core::ObservableService;
using KelCommon::Core::TypeNames;

namespace DriverArea {

// StaffArea asks for this once, on the desk's first frame, and does not try again. The idle game
// must therefore be registered by then, or the desk logs an error and stays idle.
ModelDriverArea::Model* ModelDriverArea::FindModel() const {
    IIdleGame* idle = ObservableService<IIdleGame>::Instance();
    return idle ? &idle->Driver() : nullptr;
}

// Must name the same interface that FindModel looks up, or the error line would point to the wrong
// owner.
std::string ModelDriverArea::OwnerName() const {
    return TypeNames<IIdleGame>::Full();
}

}  // namespace DriverArea

namespace DispatcherArea {

// The address is that of the idle game's own dispatcher model; the desk keeps only a weak
// reference to it.
ModelDispatcherArea::Model* ModelDispatcherArea::FindModel() const {
    IIdleGame* idle = ObservableService<IIdleGame>::Instance();
    return idle ? &idle->Dispatcher() : nullptr;
}

std::string ModelDispatcherArea::OwnerName() const {
    return TypeNames<IIdleGame>::Full();
}

}  // namespace DispatcherArea

namespace MechanicArea {

// The mechanic model comes from the garage, so this desk can work even when no idle game is
// registered.
ModelMechanicArea::Model* ModelMechanicArea::FindModel() const {
    IGarage* garage = ObservableService<IGarage>::Instance();
    return garage ? &garage->Mechanic() : nullptr;
}

std::string ModelMechanicArea::OwnerName() const {
    return TypeNames<IGarage>::Full();
}

}  // namespace MechanicArea

}  // namespace Garage
