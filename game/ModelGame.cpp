/*
 * Ties the saved counters to their preference keys and passes signals to the state machine. The
 * counters are connected before the machine is made, so the first state finds them ready.
 */
#include "game/ModelGame.h"

#include "game/states/SGameCoreInit.h"

namespace Core::Game {

ModelGame::ModelGame() {
    _curLevel.ConnectPref("CurLevel", 0);
    _tutorialState.ConnectPref("TutorialState", 0);
    _totalRideCount.ConnectPref("TotalRideCount", 0);
    _properties.Add("CurLevel", _curLevel);
    _properties.Add("TutorialState", _tutorialState);
    _properties.Add("TotalRideCount", _totalRideCount);
    _fsm = std::make_unique<GameFsm>(*this, std::make_unique<SGameCoreInit>(), false);
}

ModelGame::~ModelGame() = default;

void ModelGame::OnSignal(const KelCommon::Core::AnySignal& signal) {
    // Only string signals are checked against the command set; other types go straight on.
    if (const auto* command = signal.As<std::string>(); command && !kGameCommands.Accept(*command)) return;
    if (_fsm) _fsm->OnSignal(signal);
}

}  // namespace Core::Game
