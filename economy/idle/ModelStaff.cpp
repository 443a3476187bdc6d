/*
 * Connects drivers and dispatchers to the rest of the idle game: each takes its own table from the
 * level entry and banks the cashier's pile through the shared context.
 */
#include "economy/data/LevelEntry.h"
#include "economy/idle/ModelCashier.h"
#include "economy/idle/ModelDispatcher.h"
#include "economy/idle/ModelDriver.h"
#include "economy/idle/ModelIdleGame.h"

namespace Core::IdleGame {

// Only binds the reference: `context` is still constructing its members when this runs, so nothing
// may be called on it here.
ModelDriver::ModelDriver(ModelIdleGame& context)
    : StaffModel("DriverLevel", "DriverCount",
                 {"Driver count limit reached", "Driver costs limit reached", "Driver costs are null"}),
      _context(context) {}

void ModelDriver::Init(const LevelLoader::LevelEntry& level) {
    SetLevels(level.driverLevels);
}

void ModelDriver::UpdateCashierOrigin() {
    _context.Cashier().UpdateOrigin();
}

ModelDispatcher::ModelDispatcher(ModelIdleGame& context)
    : StaffModel(
          "DispatcherLevel", "DispatcherCount",
          {"Dispatcher count limit reached", "Dispatcher costs limit reached", "Dispatcher costs are null"}),
      _context(context) {}

void ModelDispatcher::Init(const LevelLoader::LevelEntry& level) {
    // The table is copied, so `level` need not outlive the call.
    SetLevels(level.dispatcherLevels);
}

void ModelDispatcher::UpdateCashierOrigin() {
    _context.Cashier().UpdateOrigin();
}

}  // namespace Core::IdleGame
