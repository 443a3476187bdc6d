#pragma once

#include "game/states/SGameCityPlay.h"
#include "game/states/SGameGaragePlay.h"
#include "tests/game/GameFixture.h"

namespace game_tests {

// The game past its tutorial, started in the garage of a level and, when asked, driving its city.
class FlowTest : public GameTest {
protected:
    void StartInGarage(int32_t level) {
        store.SetInt("TutorialState", 2);
        store.SetInt("CurLevel", level);
        game.Boot();
        game.Run(1.5);
        ASSERT_TRUE(game.In<Core::Game::SGameGaragePlay>()) << game.StateName();
    }

    void StartDriving(int32_t level) {
        StartInGarage(level);
        game.Send(Garage::SignalSelectCar(*game.Garage().ListVehicle().front()));
        game.Run(0.35);
        ASSERT_TRUE(game.In<Core::Game::SGameCityPlay>()) << game.StateName();
    }

    const Core::LevelLoader::LevelEntry& Level() const {
        return game.Loader().CurLevel(game.Game().CurLevel().Value());
    }
    int32_t Coins() const { return game.Balance().Observable().Value(); }
};

}  // namespace game_tests
