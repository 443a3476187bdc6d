/*
 * Owns the game's global models and publishes them through ObservableService under their
 * interfaces. One static set of unique pointers holds them; the services are given raw pointers
 * into it, so each registration has to be released before its model is destroyed. Installing makes
 * and registers one model at a time, with the game model last, and a filled game pointer marks the
 * set as installed. Uninstalling runs the same list backwards and leaves the pointers null, so the
 * models can be installed again.
 */
#include "game/Initializer.h"

#include <cassert>
#include <memory>

#include "core/interfaces/IBalance.h"
#include "core/interfaces/ICompass.h"
#include "core/interfaces/IGame.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IIdleGame.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"
#include "economy/balance/ModelBalance.h"
#include "economy/compass/ModelCompass.h"
#include "economy/garage/ModelGarage.h"
#include "economy/idle/ModelIdleGame.h"
#include "economy/rating/ModelRating.h"
#include "engine/device/Vibration.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/ModelGame.h"
#include "game/levels/ModelLevelLoader.h"

namespace Core::Game {

using KelCommon::Core::ObservableService;

namespace {

// Declared in installation order. Members are destroyed in reverse, so at program exit too the
// game model goes before the models made ahead of it.
struct Modules {
    std::unique_ptr<Garage::ModelGarage> garage;
    std::unique_ptr<IdleGame::ModelIdleGame> idle;
    std::unique_ptr<LevelLoader::ModelLevelLoader> levelLoader;
    std::unique_ptr<KelCommon::Utils::Balance::ModelBalance> balance;
    std::unique_ptr<Rating::ModelRating> rating;
    std::unique_ptr<City::Compass::ModelCompass> compass;
    std::unique_ptr<ModelGame> game;
};

// A function-local static: it is made, with every pointer null, on the first call from any of the
// methods below.
Modules& Installed_() {
    static Modules modules;
    return modules;
}

// The interface is named by the caller and the model type is deduced. A null model is skipped, so
// uninstalling is harmless when nothing was installed.
template <typename Interface, typename Model>
void Release(std::unique_ptr<Model>& model) {
    if (model) ObservableService<Interface>::Release(model.get());
}

}  // namespace

void Initializer::InstallModules() {
    Modules& modules = Installed_();
    assert(!modules.game && "the modules are installed once");
    // With asserts compiled out, a second call returns here instead of replacing models that are
    // still registered.
    if (modules.game) return;
    engine::World* world = engine::World::Current();
    assert(world && "the boot scene's world must exist");
    if (!world) {
        engine::Log::Error("InstallModules: no world to install the game in");
        return;
    }

    engine::Vibration::Init();
    modules.garage = std::make_unique<Garage::ModelGarage>();
    ObservableService<Garage::IGarage>::Register(modules.garage.get());
    modules.idle = std::make_unique<IdleGame::ModelIdleGame>(world->GetClock());
    ObservableService<IdleGame::IIdleGame>::Register(modules.idle.get());
    modules.levelLoader = std::make_unique<LevelLoader::ModelLevelLoader>(world->Resources());
    ObservableService<LevelLoader::ILevelLoader>::Register(modules.levelLoader.get());
    modules.balance = std::make_unique<KelCommon::Utils::Balance::ModelBalance>();
    ObservableService<KelCommon::Utils::Balance::IBalance>::Register(modules.balance.get());
    modules.rating = std::make_unique<Rating::ModelRating>();
    ObservableService<Rating::IRating>::Register(modules.rating.get());
    modules.compass = std::make_unique<City::Compass::ModelCompass>();
    ObservableService<City::Compass::ICompass>::Register(modules.compass.get());
    // Constructed only once the other six are registered, because its constructor already enters
    // the first state.
    modules.game = std::make_unique<ModelGame>();
    ObservableService<IGame>::Register(modules.game.get());
    // The same object registered a second time, under the general model interface; both entries
    // need their own release.
    ObservableService<KelCommon::Core::IModel>::Register(modules.game.get());
}

// The game pointer is assigned last, so true means all the models exist. It is still false while
// the game model's constructor runs.
bool Initializer::Installed() {
    return Installed_().game != nullptr;
}

// Null before installation and after uninstalling. The model stays owned here, so callers must not
// delete it.
ModelGame* Initializer::Game() {
    return Installed_().game.get();
}

const LevelLoader::ModelLevelLoader* Initializer::Levels() {
    return Installed_().levelLoader.get();
}

void Initializer::UninstallModules() {
    Modules& modules = Installed_();
    Release<KelCommon::Core::IModel>(modules.game);
    Release<IGame>(modules.game);
    Release<City::Compass::ICompass>(modules.compass);
    Release<Rating::IRating>(modules.rating);
    Release<KelCommon::Utils::Balance::IBalance>(modules.balance);
    Release<LevelLoader::ILevelLoader>(modules.levelLoader);
    Release<IdleGame::IIdleGame>(modules.idle);
    Release<Garage::IGarage>(modules.garage);
    // Destruction starts only after every release above, since Release needs the live pointer to
    // name what it withdraws.
    modules.game.reset();
    modules.compass.reset();
    modules.rating.reset();
    modules.balance.reset();
    modules.levelLoader.reset();
    modules.idle.reset();
    modules.garage.reset();
}

}  // namespace Core::Game
