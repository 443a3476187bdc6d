#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace engine {
class Input;
class Window;
class SceneRenderer;
}  // namespace engine

namespace bench {

constexpr double kFrame = 1.0 / 60.0;
// Frames after arriving before timing starts: the scene's first frames (fades, the car settling
// on its springs, walkers leaving their spawns) are not what a level costs to play.
constexpr int kSettleFrames = 120;

// Counts the game's error lines and keeps the first, silencing the rest of the log: a level
// load writes several info lines that would break up the benchmark's table.
class CountingLog final : public engine::LogSink {
public:
    CountingLog();
    ~CountingLog() override;
    CountingLog(const CountingLog&) = delete;
    CountingLog& operator=(const CountingLog&) = delete;
    void Write(engine::LogLevel level, std::string_view line) override;

    int errors = 0;
    int refusals = 0;
    std::string first;

private:
    engine::LogSink* _previous;
};

// The game started as a headless run of the program starts it, on a save at level 1 past the
// tutorial kept in memory: a world on a manual clock with every component registered, the layer
// table, a screen, input fed by the benchmark, silent audio, adverts off (the garage's timed
// interstitial would otherwise take over the scene mid-measure), then the boot scene and the
// game's models. With a window, the world also gets the renderer the program would give it.
class GameSession {
public:
    explicit GameSession(benchmark::State& state, engine::Window* window = nullptr,
                         glm::ivec2 screenSize = {450, 975});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool Ok() const { return _ok; }
    engine::World& World() { return *_world; }
    engine::Input& Input() { return *_input; }
    engine::SceneRenderer* Renderer() { return _renderer; }

    void Frame();
    // Frames until `arrived`, for at most ten seconds of game time.
    bool RunUntil(const std::function<bool()>& arrived, const std::string& what);
    // In the game state `state`, with the level loader's live scene made from the current
    // level's `field` ("city" or "garage") template, which must be `prefab`.
    bool InLevelScene(const char* state, const char* field, const char* prefab) const;
    std::string StateName() const;
    // Anything the game logged as an error on the way, or the state it ended up in.
    void Report();
    void Fail(const std::string& why);

private:
    benchmark::State& _state;
    CountingLog _log;
    engine::MemoryPrefStore _store;
    engine::PrefStore* _previousStore;
    engine::Screen _screen;
    engine::Screen* _previousScreen;
    engine::ManualClock _clock;
    std::unique_ptr<engine::World> _world;
    engine::Input* _input = nullptr;
    engine::SceneRenderer* _renderer = nullptr;
    bool _ok = true;
};

void HoldStick(engine::Input& input, float x, float y);
bool ReachGarage(GameSession& game);
// From the garage to the town the way a player goes: "race" on the stand of a car they own.
bool ReachCity(GameSession& game);
// A full tank and a whole car, so the drive never stops for the recharge offer mid-measure.
void TopUp();
// Where the car or the walking player is now, to show they really moved.
glm::vec3 PlayerPosition();

// Components of type T alive in the world.
template <typename T>
int CountInScene(engine::World& world) {
    int count = 0;
    for (const auto& root : world.Roots())
        count += static_cast<int>(root->FindComponentsInChildren<T>(false).size());
    return count;
}

}  // namespace bench
