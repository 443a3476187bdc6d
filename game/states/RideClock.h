#pragma once

#include "core/interfaces/IPickSystem.h"
#include "core/registry/ObservableService.h"

namespace Core::Game {

// A timed ride's countdown runs on real time; a dialog over the drive (the pause panel, the
// garage's popup, the recharge offer) holds it while the player reads, and lets it go on after.
void HoldRideClock(KelCommon::Core::ObservableService<City::CustomerSystem::IPickSystem>& pickSystem);
void ReleaseRideClock(KelCommon::Core::ObservableService<City::CustomerSystem::IPickSystem>& pickSystem);

}  // namespace Core::Game
