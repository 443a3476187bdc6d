// What the economy costs on the paths that run every frame or every physics step: the cashier's
// pending cash (the idle interface reads it each frame), a fuel write from the car's physics step
// (listeners turn it into progress and check for an empty tank), and, once, loading the level
// list with its cars at start-up. Each hot path is set beside the bare work it wraps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "core/interfaces/IGarage.h"
#include "core/interfaces/IIdleGame.h"
#include "core/observable/ObservableData.h"
#include "core/registry/ObservableService.h"
#include "economy/data/LevelEntry.h"
#include "economy/data/VehicleData.h"
#include "economy/garage/ModelGarage.h"
#include "economy/idle/ModelIdleGame.h"
#include "economy/idle/PendingCash.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "game/levels/LevelLibrary.h"

using KelCommon::Core::ObservableService;

namespace {

// Swallows the log lines of a load (missing templates of a data folder without scenes).
class QuietLog final : public engine::LogSink {
public:
    QuietLog() : _previous(engine::Log::SetSink(this)) {}
    ~QuietLog() override { engine::Log::SetSink(_previous); }
    void Write(engine::LogLevel, std::string_view) override {}

private:
    engine::LogSink* _previous;
};

// A garage economy of one level with staff of every kind hired.
struct Economy {
    Economy() : previous(engine::Prefs::SetCurrent(&store)) {
        level.driverLevels.resize(1);
        level.dispatcherLevels.resize(1);
        level.mechanicLevels.resize(1);
        level.cashierLevels = {{-1, 100000, 1}};
        car.gasLevels = {{{-1, 10.0f, 0}}};
        car.gearLevels = {{{-1, 4.0f, 0}}};
        level.vehicleData = {&car};
        ObservableService<Core::IdleGame::IIdleGame>::Register(&idle);
        ObservableService<Core::Garage::IGarage>::Register(&garage);
        idle.Init(level);
        garage.Init(level);
        idle.Driver().Count().SetValue(3);
        idle.Dispatcher().Count().SetValue(2);
        garage.Mechanic().Count().SetValue(1);
        idle.Cashier().UpdateOrigin();
        clock.Advance(30.0);
    }
    ~Economy() {
        ObservableService<Core::Garage::IGarage>::Release(&garage);
        ObservableService<Core::IdleGame::IIdleGame>::Release(&idle);
        engine::Prefs::SetCurrent(previous);
    }

    QuietLog quiet;  // the garage logs its selected car on every Init
    engine::MemoryPrefStore store;
    engine::PrefStore* previous;
    engine::ManualClock clock;
    Core::Garage::VehicleData car;
    Core::LevelLoader::LevelEntry level;
    Core::IdleGame::ModelIdleGame idle{clock};
    Core::Garage::ModelGarage garage;
};

void PendingCashRead(benchmark::State& state) {
    Economy economy;
    for (auto _ : state) benchmark::DoNotOptimize(economy.idle.Cashier().PendingCash());
}
BENCHMARK(PendingCashRead);

// The arithmetic alone, without reaching the staff models and the garage through the registry.
void PendingCashArithmetic(benchmark::State& state) {
    int64_t now = 638'400'000'000'000'000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Core::IdleGame::ComputePendingCash(++now, 638'399'999'700'000'000, 12, 9.5f, 100000));
    }
}
BENCHMARK(PendingCashArithmetic);

// One physics step's fuel write: progress and the empty-tank check run in the listener.
void FuelWrite(benchmark::State& state) {
    Economy economy;
    float gas = 10.0f;
    for (auto _ : state) {
        gas = gas > 0.01f ? gas - 0.001f : 10.0f;
        economy.garage.Gas().SetValue(gas);
    }
}
BENCHMARK(FuelWrite);

// A float observable with one listener of its own, for comparison.
void BareFloatWrite(benchmark::State& state) {
    KelCommon::Core::ObservableData<float> gas(10.0f);
    KelCommon::Core::ObservableData<float> progress(1.0f);
    gas.Listeners().Add([&](const float& value) { progress.SetValue(value / 10.0f); });
    float value = 10.0f;
    for (auto _ : state) {
        value = value > 0.01f ? value - 0.001f : 10.0f;
        gas.SetValue(value);
    }
}
BENCHMARK(BareFloatWrite);

// Start-up: the shipped level list and every car it names, with their saved states connected.
void LoadShippedLevels(benchmark::State& state) {
    QuietLog quiet;
    engine::MemoryPrefStore store;
    engine::PrefStore* previous = engine::Prefs::SetCurrent(&store);
    engine::ManualClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        engine::World world(clock);  // a fresh resource store: nothing cached
        state.ResumeTiming();
        auto library = Core::LevelLoader::LevelLibrary::Load(world.Resources());
        benchmark::DoNotOptimize(library.Data().levels.size());
        state.PauseTiming();
        store.DeleteAll();
        state.ResumeTiming();
    }
    engine::Prefs::SetCurrent(previous);
}
BENCHMARK(LoadShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
