// Cost of writing an observable: the store, then every subscriber in order. Binders and models
// write observables on per-frame paths (fuel, timers, progress bars), so this is a hot call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/observable/ObservableData.h"

using KelCommon::Core::ObservableData;

namespace {

// One write of an int with `state.range(0)` subscribers that each do a little work.
void ObservableWriteInt(benchmark::State& state) {
    ObservableData<int32_t> observable(0);
    int64_t sum = 0;
    for (int64_t i = 0; i < state.range(0); ++i)
        observable.Listeners().Add([&sum](const int32_t& value) { sum += value; });
    int32_t value = 0;
    for (auto _ : state) {
        observable.SetValue(++value);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["listeners"] = static_cast<double>(state.range(0));
}
BENCHMARK(ObservableWriteInt)->Arg(0)->Arg(1)->Arg(8);

// A label's text: the value is copied once per write for the subscribers.
void ObservableWriteString(benchmark::State& state) {
    ObservableData<std::string> observable("");
    std::size_t length = 0;
    for (int64_t i = 0; i < state.range(0); ++i)
        observable.Listeners().Add([&length](const std::string& text) { length += text.size(); });
    const std::string texts[2] = {"<color=#00FF00>12<color=#FFE10D>/30",
                                  "<color=#FFFFFF>11<color=#FFE10D>/30"};
    int flip = 0;
    for (auto _ : state) {
        observable.SetValue(texts[flip ^= 1]);
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(ObservableWriteString)->Arg(0)->Arg(1)->Arg(8);

}  // namespace
