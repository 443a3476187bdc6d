#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IIdleGame.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"
#include "economy/data/LevelEntry.h"
#include "economy/garage/ModelGarage.h"
#include "economy/idle/ModelIdleGame.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "game/Initializer.h"
#include "game/ModelGame.h"
#include "presentation/PresentationComponents.h"
#include "presentation/popup/ModelPopup.h"
#include "presentation/splash/ModelSplashscreen.h"
#include "support/LogCapture.h"
#include "tests/game/SceneStandIns.h"

namespace game_tests {

using KelCommon::Core::ObservableService;

// The folder of the test levels: three levels over small prefabs of stand-in services. Found from
// the source folder, not __FILE__, which a compiler cache may have made relative to the build.
inline std::filesystem::path TestData(const char* folder = "data") {
    return std::filesystem::path(CABYARD_TEST_SOURCE_DIR) / "tests" / "game" / folder;
}

// Installs a preference store for as long as it lives.
class InstalledStore {
public:
    explicit InstalledStore(engine::PrefStore& store) : _previous(engine::Prefs::SetCurrent(&store)) {}
    ~InstalledStore() { engine::Prefs::SetCurrent(_previous); }
    InstalledStore(const InstalledStore&) = delete;
    InstalledStore& operator=(const InstalledStore&) = delete;

private:
    engine::PrefStore* _previous;
};

// One run of the game on the manual clock: a world over the test data, the boot scene (real
// splash screen, popup and music switch, stand-ins for the rest), then the installer.
class GameRun {
public:
    GameRun(engine::PrefStore& store, engine::ManualClock& clock, const char* folder = "data")
        : _installed(store), _clock(clock), world(clock) {
        KelCommon::RegisterPresentationComponents(world.Factory());
        RegisterStandIns(world.Factory());
        world.Resources().SetDataFolder(TestData(folder));
    }
    ~GameRun() { Core::Game::Initializer::UninstallModules(); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The boot scene comes alive, then the modules are installed: the game's start-up path.
    void Boot() {
        world.Instantiate("test_boot");
        Core::Game::Initializer::InstallModules();
    }

    // Frames of `step` seconds of real time until `seconds` have passed.
    void Run(double seconds, double step = 0.05) {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += step) {
            _clock.Advance(step);
            world.RunFrame();
        }
    }

    Core::Game::ModelGame& Game() const { return *Core::Game::Initializer::Game(); }
    template <typename State>
    bool In() const {
        return Game().Fsm().CompareState<State>();
    }
    std::string StateName() const { return Game().Fsm().StateName(); }

    template <typename T>
    void Send(const T& signal) {
        ObservableService<KelCommon::Core::IModel>::Instance()->Signal(signal);
    }

    template <typename T>
    T* Find() const {
        return world.FindComponentAnywhere<T>();
    }
    int CountObjectsWith(const std::string& name) const {
        int count = 0;
        for (const auto& root : world.Roots()) count += root->Name() == name && !root->IsDestroying();
        return count;
    }

    KelCommon::Utils::Balance::IBalance& Balance() const {
        return *ObservableService<KelCommon::Utils::Balance::IBalance>::Instance();
    }
    Core::Rating::IRating& Rating() const { return *ObservableService<Core::Rating::IRating>::Instance(); }
    Core::IdleGame::IIdleGame& Idle() const {
        return *ObservableService<Core::IdleGame::IIdleGame>::Instance();
    }
    Core::Garage::ModelGarage& Garage() const {
        return dynamic_cast<Core::Garage::ModelGarage&>(
            *ObservableService<Core::Garage::IGarage>::Instance());
    }
    Core::LevelLoader::ILevelLoader& Loader() const {
        return *ObservableService<Core::LevelLoader::ILevelLoader>::Instance();
    }

private:
    InstalledStore _installed;
    engine::ManualClock& _clock;

public:
    engine::World world;
};

class GameTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    engine::MemoryPrefStore store;
    engine::ManualClock clock;
    GameRun game{store, clock};
};

}  // namespace game_tests
