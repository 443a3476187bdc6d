#pragma once

#include <cstdint>
#include <memory>

#include "core/fsm/Fsm.h"
#include "core/interfaces/IGame.h"
#include "core/observable/PropertyTable.h"
#include "engine/base/Trackable.h"

namespace Core::Game {

// The game model: the saved progress ("CurLevel", "TutorialState", "TotalRideCount") and the
// state machine that moves the game between loading, the garage, the city, offers, level steps
// and the tutorial. Every signal it receives goes to the current state.
class ModelGame final : public IGame, public engine::Trackable {
public:
    using GameFsm = KelCommon::Core::Fsm<ModelGame>;

    // Connects the counters, then enters SGameCoreInit (which only starts a wait).
    ModelGame();
    ~ModelGame() override;
    ModelGame(const ModelGame&) = delete;
    ModelGame& operator=(const ModelGame&) = delete;

    KelCommon::Core::ObservableData<int32_t> CurLevel() const override { return _curLevel; }
    // 0: city tutorial to do; 1: garage tutorial to do; anything else: tutorial done.
    KelCommon::Core::ObservableData<int32_t> TutorialState() const { return _tutorialState; }
    // Drives started; saved, read by nothing in the game.
    KelCommon::Core::ObservableData<int32_t> TotalRideCount() const { return _totalRideCount; }

    GameFsm& Fsm() { return *_fsm; }
    const GameFsm& Fsm() const { return *_fsm; }

    // String commands outside kGameCommands are refused with a warning; the rest go to the state.
    void OnSignal(const KelCommon::Core::AnySignal& signal) override;
    const KelCommon::Core::CommandSet* Commands() const override { return &kGameCommands; }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

private:
    KelCommon::Core::ObservableData<int32_t> _curLevel{0};
    KelCommon::Core::ObservableData<int32_t> _tutorialState{0};
    KelCommon::Core::ObservableData<int32_t> _totalRideCount{0};
    KelCommon::Core::PropertyTable _properties;
    std::unique_ptr<GameFsm> _fsm;
};

using GameFsm = ModelGame::GameFsm;

}  // namespace Core::Game
