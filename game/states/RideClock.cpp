#include "game/states/RideClock.h"

#include <string>

namespace Core::Game {

// Only a ride under way knows these words; the pick system's other states let them pass.
void HoldRideClock(KelCommon::Core::ObservableService<City::CustomerSystem::IPickSystem>& pickSystem) {
    if (auto* picks = pickSystem.Instance()) picks->Signal(std::string("pause"));
}

void ReleaseRideClock(KelCommon::Core::ObservableService<City::CustomerSystem::IPickSystem>& pickSystem) {
    if (auto* picks = pickSystem.Instance()) picks->Signal(std::string("unpause"));
}

}  // namespace Core::Game
