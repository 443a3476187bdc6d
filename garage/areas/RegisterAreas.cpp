/*
 * Gives the component factory the station and binder types together with the names that prefabs
 * use for them. Stations are registered without fields, while binders go through one helper that
 * also exposes their minimum.
 */
#include "garage/areas/RegisterAreas.h"

#include "engine/prefab/ComponentFactory.h"
#include "garage/areas/LevelBinders.h"
#include "garage/areas/ModelCashierArea.h"
#include "garage/areas/ModelDispatcherArea.h"
#include "garage/areas/ModelDriverArea.h"
#include "garage/areas/ModelMechanicArea.h"
#include "garage/areas/ModelParkingArea.h"

namespace Garage {

namespace {

// Binder must derive from ZBindMinLevel, because the field is a pointer to that base's member. One
// pointer thus serves both the level binders and the count binders.
template <typename Binder>
void RegisterLevelBinder(engine::ComponentFactory& factory, const char* name) {
    factory.Register<Binder>(name).Field("minLevel", &Areas::ZBindMinLevel::minLevel);
}

}  // namespace

void RegisterAreaComponents(engine::ComponentFactory& factory) {
    // A prefab refers to the string, so changing it here breaks prefabs that still use the old
    // one.
    factory.Register<DriverArea::ModelDriverArea>("ModelDriverArea");
    factory.Register<DispatcherArea::ModelDispatcherArea>("ModelDispatcherArea");
    factory.Register<MechanicArea::ModelMechanicArea>("ModelMechanicArea");
    factory.Register<ParkingArea::ModelParkingArea>("ModelParkingArea");
    factory.Register<CashierArea::ModelCashierArea>("ModelCashierArea");

    // A binder whose prefab sets no minLevel keeps the default 0 and so shows at a count of 0 too.
    RegisterLevelBinder<DriverArea::ZBindDriverCount>(factory, "ZBindDriverCount");
    RegisterLevelBinder<DriverArea::ZBindDriverLevel>(factory, "ZBindDriverLevel");
    RegisterLevelBinder<DispatcherArea::ZBindDispatcherCount>(factory, "ZBindDispatcherCount");
    RegisterLevelBinder<DispatcherArea::ZBindDispatcherLevel>(factory, "ZBindDispatcherLevel");
    RegisterLevelBinder<MechanicArea::ZBindMechanicCount>(factory, "ZBindMechanicCount");
    RegisterLevelBinder<MechanicArea::ZBindMechanicLevel>(factory, "ZBindMechanicLevel");
    RegisterLevelBinder<ParkingArea::ZBindParkingLevel>(factory, "ZBindParkingLevel");
}

}  // namespace Garage
