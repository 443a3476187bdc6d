/*
 * Brings the whole game up inside a benchmark, drives it frame by frame on a manual clock and
 * takes it down again. The constructor installs its own log sink, preference store and screen
 * before it builds the world and starts the game, and teardown puts the previous ones back.
 * ReachGarage and ReachCity run frames through RunUntil until the wanted scene is live. Failures
 * go through Fail, which clears Ok, so callers must check Ok before they use the session.
 */
#include "bench/support/GameSession.h"

#include "app/GameStart.h"
#include "app/Registration.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/IPlayerGarage.h"
#include "core/registry/ObservableService.h"
#include "core/tasks/EZ.h"
#include "economy/data/LevelEntry.h"
#include "engine/ads/AdSimulator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Vibration.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiResources.h"
#include "game/Initializer.h"
#include "game/ModelGame.h"
#include "game/levels/ModelLevelLoader.h"
#include "garage/cars/ModelGarageCar.h"

namespace bench {

using KelCommon::Core::ObservableService;

namespace {
// Game seconds allowed for the splash and a level load before the run is given up.
constexpr double kLoadSeconds = 10.0;
}  // namespace

// SetSink hands back the sink it replaces; it is kept so that the destructor can reinstate it.
CountingLog::CountingLog() : _previous(engine::Log::SetSink(this)) {}
CountingLog::~CountingLog() {
    engine::Log::SetSink(_previous);
}

void CountingLog::Write(engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Error) return;
    // The walker crosses the stations' zones on a save with no coins: the economy refuses
    // each purchase, as it would a player's.
    if (line == "Insufficient funds" || line == "Invalid payment amount") {
        // Counted apart from errors, so a refused purchase never becomes the label that Report
        // sets.
        ++refusals;
        return;
    }
    // The test sees the count before it grows, so only the first error's text is copied.
    if (errors++ == 0) first = std::string(line);
}

// Members initialise in declaration order, which matters here: the log sink goes in first and so
// hears everything after it, and the store and screen exist before their addresses are made
// current. A window's drawable size takes precedence over screenSize.
GameSession::GameSession(benchmark::State& state, engine::Window* window, glm::ivec2 screenSize)
    : _state(state),
      _previousStore(engine::Prefs::SetCurrent(&_store)),
      _screen(window, window ? window->DrawableSize() : screenSize),
      _previousScreen(engine::Screen::SetCurrent(&_screen)) {
    // The save is filled before StartGame, so the models start from these values.
    _store.SetInt("CurLevel", 1);
    _store.SetInt("TutorialState", 2);
    _world = std::make_unique<engine::World>(_clock);
    _world->Resources().SetDataFolder(engine::FindDataFolder());
    // The component types must be in the factory before StartGame loads the boot scene.
    app::RegisterAllComponents(_world->Factory());
    KelCommon::Core::EZ::Initialization();
    if (!engine::LoadLayerTable(_world->Resources(), "layers", _world->Layers())) {
        // Returning early leaves _input null, so Input() may be called only while Ok() is true.
        Fail("cannot load the layer table from the data folder (set CABYARD_DATA)");
        return;
    }
    std::string error;
    if (!engine::UiResources::Shared().LoadFont("", error)) {
        Fail(error);
        return;
    }
    if (window) {
        auto renderer = engine::SceneRenderer::Create(*_world, window, &_screen, error);
        if (!renderer) {
            Fail(error);
            return;
        }
        // The world takes ownership of the renderer; this pointer is valid only as long as the
        // world. Without a window it stays null.
        _renderer = &_world->AddSystem(std::move(renderer));
    }
    _input = &_world->AddSystem(std::make_unique<engine::Input>(false));
    _world->AddSystem(std::make_unique<engine::AudioSystem>(*_world, false));
    _world->AddSystem(std::make_unique<engine::AdSimulator>(*_world, engine::AdSetting::None));
    engine::Vibration::Init();
    if (!app::StartGame(*_world, {.noAds = true, .fsmLog = false})) Fail("the boot scene did not load");
}

GameSession::~GameSession() {
    // As the program ends: the scene first, whose components still call the models on their
    // way out, then the models, then the world.
    if (_world) _world->DestroyAllObjects();
    app::StopGame();
    _world.reset();
    // The screen and store are members that die right after this body, so they must stop being
    // current here, and only once the world that may use them is gone.
    engine::Screen::SetCurrent(_previousScreen);
    engine::Prefs::SetCurrent(_previousStore);
}

void GameSession::Frame() {
    // The clock moves first, so the frame that follows sees a step of 1/60 second.
    _clock.Advance(kFrame);
    _world->RunFrame();
}

bool GameSession::RunUntil(const std::function<bool()>& arrived, const std::string& what) {
    // The condition is tested before each frame, so one that already holds costs no frame. Ten
    // seconds at 1/60 second each allow about 600 frames.
    for (double passed = 0.0; passed < kLoadSeconds; passed += kFrame) {
        if (arrived()) return true;
        Frame();
    }
    Fail("never reached " + what + "; the game is in " + StateName());
    return false;
}

bool GameSession::InLevelScene(const char* state, const char* field, const char* prefab) const {
    if (StateName() != state) return false;
    auto* loader = dynamic_cast<Core::LevelLoader::ModelLevelLoader*>(
        ObservableService<Core::LevelLoader::ILevelLoader>::Instance());
    // The state's name alone is not enough: the loader must also hold a scene that is still alive.
    if (!loader || !loader->CurrentScene().Get()) return false;
    const auto& entry = loader->CurLevel(Core::Game::Initializer::Game()->CurLevel().Value());
    // Any field other than "city" is read as the garage.
    const engine::PrefabRef& scene = std::string_view(field) == "city" ? entry.city : entry.garage;
    return scene.Name() == prefab;
}

std::string GameSession::StateName() const {
    auto* game = Core::Game::Initializer::Game();
    // The fallback lets RunUntil's failure message be built even when there is no game model.
    return game ? game->Fsm().StateName() : std::string("no game");
}

void GameSession::Report() {
    _state.counters["log_errors"] = _log.errors;
    _state.counters["refusals"] = _log.refusals;
    _state.SetLabel(_log.errors ? "first error: " + _log.first : "ended in " + StateName());
}

void GameSession::Fail(const std::string& why) {
    _ok = false;
    // SkipWithError only marks the benchmark; it does not leave the caller, which has to return by
    // itself.
    _state.SkipWithError(why.c_str());
}

void HoldStick(engine::Input& input, float x, float y) {
    input.SetAxisOverride("Horizontal", x);
    input.SetAxisOverride("Vertical", y);
}

bool ReachGarage(GameSession& game) {
    return game.RunUntil([&] { return game.InLevelScene("SGameGaragePlay", "garage", "garage_1"); },
                         "level 1's garage");
}

bool ReachCity(GameSession& game) {
    // RunUntil has already reported this failure, so it is only passed on.
    if (!ReachGarage(game)) return false;
    // The stands come alive, and take the free car, in the frames after the state is entered.
    for (int i = 0; i < kSettleFrames; ++i) game.Frame();
    // The first unlocked stand found is kept, even if the player owns several cars.
    Garage::Cars::ModelGarageCar* owned = nullptr;
    for (const auto& root : game.World().Roots())
        for (auto* stand : root->FindComponentsInChildren<Garage::Cars::ModelGarageCar>(false))
            if (!owned && stand->Unlocked.Value()) owned = stand;
    if (!owned) {
        game.Fail("level 1's garage has no stand of an owned car");
        return false;
    }
    owned->Signal(std::string("race"));
    return game.RunUntil([&] { return game.InLevelScene("SGameCityPlay", "city", "city_1"); },
                         "level 1's town");
}

void TopUp() {
    ObservableService<Core::Garage::IGarage>::Try([](Core::Garage::IGarage& garage) {
        garage.RefillGas();
        garage.RefillHealth();
    });
}

// The car is asked first, then the walking player. The origin stands for neither being found, so a
// caller cannot tell it from a player who is really at (0, 0, 0).
glm::vec3 PlayerPosition() {
    if (auto* car = ObservableService<City::Car::IPlayerCity>::Instance())
        if (const engine::Transform* transform = car->Transform().Get()) return transform->Position();
    // This casts across from the player interface to the component that implements it, and gives
    // null if the implementer is not a component.
    if (auto* player = ObservableService<Garage::IPlayerGarage>::Instance())
        if (const auto* component = dynamic_cast<const engine::Component*>(player))
            return component->GetObject().GetTransform().Position();
    return glm::vec3(0.0f);
}

}  // namespace bench
