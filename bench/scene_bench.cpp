// The game's real scenes, headless: level 1's garage with the player walking by the stick, and
// level 1's town with the car driving, its walkers and props live, each a whole frame of 1/60 s
// on a manual clock as a headless run steps it (no window, no renderer). Against the town's
// frame, Bullet's bare step of the very dynamics world behind that town, in the same run. The
// figure that matters is the ratio: what our frame costs on top of the simulation it drives.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/GameStart.h"
#include "app/Registration.h"
#include "city/traffic/KnockableObject.h"
#include "city/traffic/ModelNpc.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/IPlayerGarage.h"
#include "core/registry/ObservableService.h"
#include "core/tasks/EZ.h"
#include "economy/data/LevelEntry.h"
#include "engine/ads/AdSimulator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Screen.h"
#include "engine/device/Vibration.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/UiResources.h"
#include "game/Initializer.h"
#include "game/ModelGame.h"
#include "game/levels/ModelLevelLoader.h"
#include "garage/cars/ModelGarageCar.h"

namespace {

using KelCommon::Core::ObservableService;

constexpr double kFrame = 1.0 / 60.0;
// The program's portrait window, so the interfaces lay out as they do in a real run.
constexpr glm::ivec2 kScreenSize{450, 975};
// Game seconds allowed for the splash and a level load before the run is given up.
constexpr double kLoadSeconds = 10.0;
// Frames after arriving before timing starts: the scene's first frames (fades, the car settling
// on its springs, walkers leaving their spawns) are not what a level costs to play.
constexpr int kSettleFrames = 120;
// Frames timed by hand in the bare-step benchmark to price the game frame in the same run.
constexpr int kPricedFrames = 600;

// Counts the game's error lines and keeps the first, silencing the rest of the log: a level
// load writes several info lines that would break up the benchmark's table.
class CountingLog final : public engine::LogSink {
public:
    CountingLog() : _previous(engine::Log::SetSink(this)) {}
    ~CountingLog() override { engine::Log::SetSink(_previous); }
    CountingLog(const CountingLog&) = delete;
    CountingLog& operator=(const CountingLog&) = delete;
    void Write(engine::LogLevel level, std::string_view line) override {
        if (level != engine::LogLevel::Error) return;
        // The walker crosses the stations' zones on a save with no coins: the economy refuses
        // each purchase, as it would a player's.
        if (line == "Insufficient funds" || line == "Invalid payment amount") {
            ++refusals;
            return;
        }
        if (errors++ == 0) first = std::string(line);
    }

    int errors = 0;
    int refusals = 0;
    std::string first;

private:
    engine::LogSink* _previous;
};

// The game started as a headless run of the program starts it, on a save at level 1 past the
// tutorial kept in memory: a world on a manual clock with every component registered, the layer
// table, a screen but no window, input fed by the benchmark, silent audio, adverts off (the
// garage's timed interstitial would otherwise take over the scene mid-measure), then the boot
// scene and the game's models through app::StartGame.
class GameSession {
public:
    explicit GameSession(benchmark::State& state)
        : _state(state),
          _previousStore(engine::Prefs::SetCurrent(&_store)),
          _previousScreen(engine::Screen::SetCurrent(&_screen)) {
        _store.SetInt("CurLevel", 1);
        _store.SetInt("TutorialState", 2);
        _world = std::make_unique<engine::World>(_clock);
        _world->Resources().SetDataFolder(engine::FindDataFolder());
        app::RegisterAllComponents(_world->Factory());
        KelCommon::Core::EZ::Initialization();
        if (!engine::LoadLayerTable(_world->Resources(), "layers", _world->Layers())) {
            Fail("cannot load the layer table from the data folder (set CABYARD_DATA)");
            return;
        }
        std::string fontError;
        if (!engine::UiResources::Shared().LoadFont("", fontError)) {
            Fail(fontError);
            return;
        }
        _input = &_world->AddSystem(std::make_unique<engine::Input>(false));
        _world->AddSystem(std::make_unique<engine::AudioSystem>(*_world, false));
        _world->AddSystem(std::make_unique<engine::AdSimulator>(*_world, engine::AdSetting::None));
        engine::Vibration::Init();
        if (!app::StartGame(*_world, {.noAds = true, .fsmLog = false})) Fail("the boot scene did not load");
    }

    ~GameSession() {
        // As the program ends: the scene first, whose components still call the models on their
        // way out, then the models, then the world.
        if (_world) _world->DestroyAllObjects();
        app::StopGame();
        _world.reset();
        engine::Screen::SetCurrent(_previousScreen);
        engine::Prefs::SetCurrent(_previousStore);
    }

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool Ok() const { return _ok; }
    engine::World& World() { return *_world; }
    engine::Input& Input() { return *_input; }

    void Frame() {
        _clock.Advance(kFrame);
        _world->RunFrame();
    }

    // Frames until `arrived`, for at most kLoadSeconds of game time.
    bool RunUntil(const std::function<bool()>& arrived, const std::string& what) {
        for (double passed = 0.0; passed < kLoadSeconds; passed += kFrame) {
            if (arrived()) return true;
            Frame();
        }
        Fail("never reached " + what + "; the game is in " + StateName());
        return false;
    }

    // In the game state `state`, with the level loader's live scene made from the current
    // level's `field` ("city" or "garage") template, which must be `prefab`.
    bool InLevelScene(const char* state, const char* field, const char* prefab) const {
        if (StateName() != state) return false;
        auto* loader = dynamic_cast<Core::LevelLoader::ModelLevelLoader*>(
            ObservableService<Core::LevelLoader::ILevelLoader>::Instance());
        if (!loader || !loader->CurrentScene().Get()) return false;
        const auto& entry = loader->CurLevel(Core::Game::Initializer::Game()->CurLevel().Value());
        const engine::PrefabRef& scene = std::string_view(field) == "city" ? entry.city : entry.garage;
        return scene.Name() == prefab;
    }

    std::string StateName() const {
        auto* game = Core::Game::Initializer::Game();
        return game ? game->Fsm().StateName() : std::string("no game");
    }

    // Anything the game logged as an error on the way, or the state it ended up in.
    void Report() {
        _state.counters["log_errors"] = _log.errors;
        _state.counters["refusals"] = _log.refusals;
        _state.SetLabel(_log.errors ? "first error: " + _log.first : "ended in " + StateName());
    }

    void Fail(const std::string& why) {
        _ok = false;
        _state.SkipWithError(why.c_str());
    }

private:
    benchmark::State& _state;
    CountingLog _log;
    engine::MemoryPrefStore _store;
    engine::PrefStore* _previousStore;
    engine::Screen _screen{nullptr, kScreenSize};
    engine::Screen* _previousScreen;
    engine::ManualClock _clock;
    std::unique_ptr<engine::World> _world;
    engine::Input* _input = nullptr;
    bool _ok = true;
};

void HoldStick(engine::Input& input, float x, float y) {
    input.SetAxisOverride("Horizontal", x);
    input.SetAxisOverride("Vertical", y);
}

bool ReachGarage(GameSession& game) {
    return game.RunUntil([&] { return game.InLevelScene("SGameGaragePlay", "garage", "garage_1"); },
                         "level 1's garage");
}

// From the garage to the town the way a player goes: "race" on the stand of a car they own.
bool ReachCity(GameSession& game) {
    if (!ReachGarage(game)) return false;
    // The stands come alive, and take the free car, in the frames after the state is entered.
    for (int i = 0; i < kSettleFrames; ++i) game.Frame();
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

// A full tank and a whole car, so the drive never stops for the recharge offer mid-measure.
void TopUp() {
    ObservableService<Core::Garage::IGarage>::Try([](Core::Garage::IGarage& garage) {
        garage.RefillGas();
        garage.RefillHealth();
    });
}

// Components of type T alive in the scene.
template <typename T>
int CountInScene(engine::World& world) {
    int count = 0;
    for (const auto& root : world.Roots())
        count += static_cast<int>(root->FindComponentsInChildren<T>(false).size());
    return count;
}

// Where the car or the walking player is now, to show they really moved.
glm::vec3 PlayerPosition() {
    if (auto* car = ObservableService<City::Car::IPlayerCity>::Instance())
        if (const engine::Transform* transform = car->Transform().Get()) return transform->Position();
    if (auto* player = ObservableService<Garage::IPlayerGarage>::Instance())
        if (const auto* component = dynamic_cast<const engine::Component*>(player))
            return component->GetObject().GetTransform().Position();
    return glm::vec3(0.0f);
}

// The town's driver: the stick full forward, steered round the depot's block by its four
// junctions, as a player laps the first streets; and, should the car be pinned against a wall or
// a kerb, a second and a half in reverse with the wheel turned the other way. Without the steer
// the car ends its first street against the town's edge and the frames measured are of a parked
// car.
class CityDrive {
public:
    explicit CityDrive(GameSession& game) : _game(game) {}

    void Frame() {
        const double now = static_cast<double>(_frames) * kFrame;
        const float steer = SteerToJunction();
        if (CarSpeed() < kStuckSpeed && now >= _reverseUntil) {
            if (_stuckSince < 0) _stuckSince = now;
            if (now - _stuckSince > 1.0) {
                _reverseUntil = now + 1.5;
                _stuckSince = -1.0;
            }
        } else {
            _stuckSince = -1.0;
        }
        if (now < _reverseUntil) {
            HoldStick(_game.Input(), -steer, -1.0f);
        } else {
            // Into a corner too fast: back on the pedal (the car's only brake) and keep turning.
            const bool brake = std::abs(_off) > kSharpTurn && CarSpeed() > kCornerSpeed;
            HoldStick(_game.Input(), steer, brake ? -1.0f : 1.0f);
        }
        _game.Frame();
        ++_frames;
    }
    // Once a game second.
    bool TopUpDue() const { return _frames % 60 == 0; }
    int Laps() const { return _junctionsPassed / 4; }

private:
    static constexpr float kStuckSpeed = 0.5f;
    // Close enough to a junction's centre to turn for the next.
    static constexpr float kAtJunction = 8.0f;
    // A turn this sharp (radians off the heading) is taken at no more than kCornerSpeed (m/s).
    static constexpr float kSharpTurn = 0.4f;
    static constexpr float kCornerSpeed = 7.0f;
    // The junctions round the depot's block in level 1's town, in driving order from the spawn.
    static constexpr glm::vec2 kLap[4] = {{23.0f, -23.0f}, {23.0f, 23.0f}, {-23.0f, 23.0f}, {-23.0f, -23.0f}};

    static const engine::Transform* Car() {
        auto* car = ObservableService<City::Car::IPlayerCity>::Instance();
        return car ? car->Transform().Get() : nullptr;
    }
    static float CarSpeed() {
        const engine::Transform* car = Car();
        const auto* body = car ? car->GetObject().FindComponent<engine::Rigidbody>() : nullptr;
        return body ? glm::length(body->Velocity()) : 0.0f;
    }

    // The stick's x for the turn towards the next junction: the car steers by its cube.
    float SteerToJunction() {
        const engine::Transform* car = Car();
        if (!car) return 0.0f;
        const glm::vec3 at = car->Position();
        glm::vec2 to = kLap[_junctionsPassed % 4] - glm::vec2(at.x, at.z);
        if (glm::length(to) < kAtJunction) {
            ++_junctionsPassed;
            to = kLap[_junctionsPassed % 4] - glm::vec2(at.x, at.z);
        }
        const glm::vec3 forward = car->Forward();
        // Positive steer turns +z towards +x.
        _off = std::atan2(forward.z * to.x - forward.x * to.y, forward.x * to.x + forward.z * to.y);
        return std::cbrt(std::clamp(_off * 1.5f, -1.0f, 1.0f));
    }

    GameSession& _game;
    long _frames = 0;
    int _junctionsPassed = 0;
    float _off = 0.0f;
    double _stuckSince = -1.0;
    double _reverseUntil = -1.0;
};

// Benchmarks -------------------------------------------------------------------------------

void BM_GarageFrame(benchmark::State& state) {
    GameSession game(state);
    if (!game.Ok() || !ReachGarage(game)) return;
    // The stick turns slowly round the dial: the player walks loops through the garage, past
    // the stations and the stands, rather than pressing into one wall.
    float angle = 0.0f;
    auto steer = [&] {
        angle += static_cast<float>(kFrame) * 0.8f;
        HoldStick(game.Input(), std::sin(angle), std::cos(angle));
    };
    for (int i = 0; i < kSettleFrames; ++i) {
        steer();
        game.Frame();
    }
    float walked = 0.0f;
    glm::vec3 last = PlayerPosition();
    for (auto _ : state) {
        steer();
        game.Frame();
        const glm::vec3 now = PlayerPosition();
        walked += glm::length(now - last);
        last = now;
    }
    state.counters["walked_m"] = walked;
    game.Report();
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

void BM_CityFrame(benchmark::State& state) {
    GameSession game(state);
    if (!game.Ok() || !ReachCity(game)) return;
    CityDrive drive(game);
    for (int i = 0; i < kSettleFrames; ++i) drive.Frame();
    float driven = 0.0f;
    glm::vec3 last = PlayerPosition();
    for (auto _ : state) {
        drive.Frame();
        const glm::vec3 now = PlayerPosition();
        driven += glm::length(now - last);
        last = now;
        if (drive.TopUpDue()) {
            state.PauseTiming();
            TopUp();
            state.ResumeTiming();
        }
    }
    state.counters["driven_m"] = driven;
    state.counters["laps"] = drive.Laps();
    state.counters["walkers"] = CountInScene<City::Traffic::ModelNpc>(game.World());
    state.counters["props"] = CountInScene<City::Traffic::KnockableObject>(game.World());
    game.Report();
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);

// The same town's dynamics world stepped by Bullet alone, as the headless frame would call it
// at 1/60 s on a 0.02 s fixed step (so some calls step and some only interpolate, as our frames
// do). The game frame is priced by hand first, on this same scene, for the ratio. The car's
// wheels are ours, worked before each of our steps, so between Bullet's bare steps the car only
// coasts: the bare figure is the world's collision and solver cost, not a drive.
void BM_CityBulletStepOnly(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    GameSession game(state);
    if (!game.Ok() || !ReachCity(game)) return;
    CityDrive drive(game);
    for (int i = 0; i < kSettleFrames; ++i) drive.Frame();
    double framing = 0.0;
    for (int i = 0; i < kPricedFrames; ++i) {
        auto start = Clock::now();
        drive.Frame();
        framing += std::chrono::duration<double>(Clock::now() - start).count();
        if (drive.TopUpDue()) TopUp();
    }
    const double perFrame = framing / kPricedFrames;

    btDiscreteDynamicsWorld& bullet = engine::ScenePhysics::For(game.World()).GetPhysicsWorld().Bullet();
    double stepping = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        bullet.stepSimulation(static_cast<btScalar>(kFrame), 8, btScalar(0.02));
        stepping += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double perStep = stepping / static_cast<double>(state.iterations());
    state.counters["frame_us"] = perFrame * 1e6;
    state.counters["bare_us"] = perStep * 1e6;
    state.counters["ratio"] = perFrame / perStep;
    state.counters["objects"] = bullet.getNumCollisionObjects();
    game.Report();
}
BENCHMARK(BM_CityBulletStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
