#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/interfaces/IGame.h"
#include "core/interfaces/IGarageUI.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/Joystick.h"
#include "economy/balance/ModelBalance.h"
#include "economy/data/LevelEntry.h"
#include "economy/idle/ModelIdleGame.h"
#include "economy/rating/ModelRating.h"
#include "engine/base/Trackable.h"
#include "engine/ui/RectTransform.h"
#include "garage/ui/RegisterGarageUi.h"
#include "presentation/PresentationWorld.h"
#include "support/StandInGame.h"

namespace garage_ui_testing {

using KelCommon::Core::ObservableService;
// The game model as the garage's screen meets it: it keeps the commands and the stick signals.
using RecordingGame = test_support::StandInGame<KelCommon::Controls::JoystickSignal>;

// A level whose tables the tests change before calling Init: one driver and dispatcher record
// that can be left and a top one that cannot, and a cashier with room for 500 coins.
inline Core::LevelLoader::LevelEntry TestLevel() {
    Core::LevelLoader::LevelEntry level;
    level.ratingTarget = 100.0f;
    level.cashierLevels = {{40, 500, 2}, {-1, 900, 3}};
    Core::LevelLoader::DriverLevel driver;
    driver.upgradeCost = 250;
    driver.hireCost = 30;
    driver.countLimit = 5;
    driver.baseIncome = 1.0f;
    Core::LevelLoader::DriverLevel topDriver = driver;
    topDriver.upgradeCost = -1;
    level.driverLevels = {driver, topDriver};
    Core::LevelLoader::DispatcherLevel dispatcher;
    dispatcher.upgradeCost = 70;
    dispatcher.hireCost = 20;
    dispatcher.countLimit = 2;
    dispatcher.baseIncome = 0.5f;
    Core::LevelLoader::DispatcherLevel topDispatcher = dispatcher;
    topDispatcher.upgradeCost = -1;
    level.dispatcherLevels = {dispatcher, topDispatcher};
    return level;
}

// The engine's, the presentation's and the garage interface's components, the real balance,
// rating and staff economy on the world's manual clock and an in-memory save, and a recording
// game model. Prefabs come from the shipped assets folder.
class GarageUiTest : public ::testing::Test {
protected:
    GarageUiTest() {
        Garage::RegisterGarageUiComponents(w.world.Factory());
        balance = std::make_unique<KelCommon::Utils::Balance::ModelBalance>();
        rating = std::make_unique<Core::Rating::ModelRating>();
        idle = std::make_unique<Core::IdleGame::ModelIdleGame>(w.clock);
        ObservableService<KelCommon::Utils::Balance::IBalance>::Register(balance.get());
        ObservableService<Core::Rating::IRating>::Register(rating.get());
        ObservableService<Core::IdleGame::IIdleGame>::Register(idle.get());
        ObservableService<Core::Game::IGame>::Register(&game);
        Init(TestLevel());
    }

    void Init(const Core::LevelLoader::LevelEntry& entry) {
        level = entry;
        idle->Init(level);
        rating->Init(level);
    }

    // Presses and releases the pointer over the centre of the control at `path`.
    void Tap(std::string_view path) {
        const glm::vec2 centre = w.Get<engine::RectTransform>(path).CanvasRect().Center();
        w.Pointer(engine::PointerPhase::Down, centre);
        w.Frame();
        w.Pointer(engine::PointerPhase::Up, centre);
        w.Frame();
    }

    void SetCoins(int32_t coins) { balance->Observable().SetValue(coins); }
    int32_t Coins() const { return balance->Observable().Value(); }

    presentation_testing::PresentationWorld w;
    testing_support::LogCapture log;
    RecordingGame game;
    Core::LevelLoader::LevelEntry level;
    std::unique_ptr<KelCommon::Utils::Balance::ModelBalance> balance;
    std::unique_ptr<Core::Rating::ModelRating> rating;
    std::unique_ptr<Core::IdleGame::ModelIdleGame> idle;
};

}  // namespace garage_ui_testing
