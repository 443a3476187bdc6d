// Cost of a state change of the generic state machine (a fresh state object each time, Exit of the
// old, Enter of the new) and of routing a signal to the current state.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/fsm/Fsm.h"
#include "core/registry/ISignalHandler.h"

using KelCommon::Core::Fsm;
using KelCommon::Core::ISignalHandler;

namespace {

struct Owner {
    int64_t enters = 0;
    int64_t signals = 0;
};
using OwnerFsm = Fsm<Owner>;

class SWalk final : public OwnerFsm::State, public virtual ISignalHandler<std::string> {
public:
    void Enter() override { ++Context().enters; }
    void Signal(const std::string&) override { ++Context().signals; }
};

class SRide final : public OwnerFsm::State {
public:
    void Enter() override { ++Context().enters; }
};

void FsmChangeState(benchmark::State& state) {
    Owner owner;
    OwnerFsm fsm(owner, std::make_unique<SWalk>());
    for (auto _ : state) {
        fsm.ChangeState<SRide>();
        fsm.ChangeState<SWalk>();
    }
    benchmark::DoNotOptimize(owner.enters);
    state.SetItemsProcessed(state.iterations() * 2);  // items: changes of state
}
BENCHMARK(FsmChangeState);

void FsmRouteSignal(benchmark::State& state) {
    Owner owner;
    OwnerFsm fsm(owner, std::make_unique<SWalk>());
    const std::string command = "upgrade";
    for (auto _ : state) fsm.Signal(command);
    benchmark::DoNotOptimize(owner.signals);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FsmRouteSignal);

}  // namespace
