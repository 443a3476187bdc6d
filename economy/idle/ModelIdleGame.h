#pragma once

#include "core/interfaces/IIdleGame.h"
#include "economy/idle/ModelCashier.h"
#include "economy/idle/ModelDispatcher.h"
#include "economy/idle/ModelDriver.h"
#include "engine/base/Trackable.h"

namespace engine {
class Clock;
}

namespace Core::IdleGame {

// The idle business of the garage: the cashier, the drivers and the dispatchers. The cashier
// reads the wall clock from `clock`, which must outlive the model.
class ModelIdleGame final : public IIdleGame, public engine::Trackable {
public:
    explicit ModelIdleGame(const engine::Clock& clock);
    ModelIdleGame(const ModelIdleGame&) = delete;
    ModelIdleGame& operator=(const ModelIdleGame&) = delete;

    ModelCashier& Cashier() override { return _cashier; }
    ModelDriver& Driver() override { return _driver; }
    ModelDispatcher& Dispatcher() override { return _dispatcher; }
    // Swaps the tables only; levels, counts and the cashier's origin stay.
    void Init(const LevelLoader::LevelEntry& data) override;

private:
    ModelCashier _cashier;
    ModelDriver _driver;
    ModelDispatcher _dispatcher;
};

}  // namespace Core::IdleGame
