#include "game/states/SGameCityPause.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/states/RideClock.h"
#include "game/states/SGameCityPlay.h"
#include "game/states/SGameGarageDialog.h"

namespace Core::Game {
namespace {

// Game time: the physics steps (car, traffic, walkers), the fuel they burn, the customers'
// walk. Real time, which the interface's fades run on, goes on.
void SetGameTimeRunning(bool running) {
    if (engine::World* world = engine::World::Current()) world->GetTime().SetTimeScale(running ? 1.0f : 0.0f);
}

}  // namespace

void SGameCityPause::Enter() {
    SetGameTimeRunning(false);
    HoldRideClock(_pickSystem);
    _panel.Try([](City::UI::IPauseUI& panel) { panel.Show(); });
}

void SGameCityPause::Exit() {
    _panel.Try([](City::UI::IPauseUI& panel) { panel.Hide(); });
    ReleaseRideClock(_pickSystem);
    SetGameTimeRunning(true);
}

void SGameCityPause::Signal(const KelCommon::Controls::JoystickSignal& signal) {
    (void)signal;
}

void SGameCityPause::Signal(const std::string& signal) {
    if (signal == kPause || signal == kResume) {
        ChangeState<SGameCityPlay>();
    } else if (signal == kGarage) {
        ChangeState<SGameGarageDialog>();
    } else {
        engine::Log::Warning("SGameCityPause: unknown command \"" + signal + "\"; expected \"" + kResume +
                             "\", \"" + kPause + "\" or \"" + kGarage + "\"");
    }
}

}  // namespace Core::Game
