#include "economy/idle/ModelIdleGame.h"

namespace Core::IdleGame {

// Members are made in declared order, so the keys connect as the save expects: the cashier's,
// then the drivers', then the dispatchers'.
ModelIdleGame::ModelIdleGame(const engine::Clock& clock)
    : _cashier(*this, clock), _driver(*this), _dispatcher(*this) {}

void ModelIdleGame::Init(const LevelLoader::LevelEntry& data) {
    _cashier.Init(data);
    _driver.Init(data);
    _dispatcher.Init(data);
}

}  // namespace Core::IdleGame
