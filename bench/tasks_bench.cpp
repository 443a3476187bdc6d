// Task-queue cost per frame: 1,000 live chains advanced by the global runner, each in a tween (a
// progress call every frame), against the same frame with no chains.
#include <benchmark/benchmark.h>

#include "core/tasks/EZ.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace {

using KelCommon::Core::EZ;

struct TaskWorld {
    engine::ManualClock clock;
    engine::World world{clock};

    TaskWorld() {
        EZ::Initialization();
        Step();
    }
    void Step() {
        clock.Advance(1.0 / 60.0);
        world.RunFrame();
    }
};

void BM_Tasks_LiveChains(benchmark::State& state) {
    TaskWorld run;
    float sink = 0.0f;
    for (int i = 0; i < state.range(0); ++i) {
        // Looping one-second tweens with a call between: always live, a progress call every frame.
        EZ::SpawnGlobal()->Loop()->Tween(1.0f, [&sink](float t) { sink += EZ::CubicOut(t); })->Call([&sink] {
            sink += 1.0f;
        });
    }
    run.Step();
    for (auto _ : state) run.Step();
    benchmark::DoNotOptimize(sink);
    state.counters["chains"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Tasks_LiveChains)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A short-lived chain from start to finish: spawn, one delay, one call.
void BM_Tasks_SpawnAndFinish(benchmark::State& state) {
    TaskWorld run;
    int calls = 0;
    for (auto _ : state) {
        EZ::SpawnGlobal()->Delay(0.0f)->Call([&calls] { ++calls; });
        run.Step();
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Tasks_SpawnAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace
