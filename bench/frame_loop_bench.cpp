// Frame-loop overhead: one RunFrame of a world whose components do nothing, against the same
// frame with no components at all. What matters is the cost per component per frame.
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace {

// Has every hook and does nothing in any of them.
class Idle final : public engine::Component {
protected:
    void OnPhysicsStep() override {}
    void OnFrame() override {}
    void OnAfterFrame() override {}
};

struct IdleWorld {
    engine::ManualClock clock;
    engine::World world{clock};

    // `count` components spread over objects ten to a parent, as a scene would have them.
    explicit IdleWorld(int count) {
        engine::SceneObject* parent = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % 10 == 0) parent = &world.CreateObject("Group");
            world.CreateObject("Item", parent).AddComponent<Idle>();
        }
        Step();  // first frames out of the way
    }

    // One frame of exactly one fixed step.
    void Step() {
        clock.Advance(0.02);
        world.RunFrame();
    }
};

void BM_FrameLoop_IdleComponents(benchmark::State& state) {
    IdleWorld idle(static_cast<int>(state.range(0)));
    for (auto _ : state) idle.Step();
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameLoop_IdleComponents)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same 1,000 components with their objects inactive: what pooled, parked objects cost.
void BM_FrameLoop_InactiveComponents(benchmark::State& state) {
    IdleWorld idle(1000);
    for (const auto& root : idle.world.Roots()) root->SetActive(false);
    for (auto _ : state) idle.Step();
}
BENCHMARK(BM_FrameLoop_InactiveComponents)->Unit(benchmark::kMicrosecond);

// Cached world poses: reading the position of a leaf three levels down after its root moved.
void BM_Transform_WorldPositionAfterParentMove(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    auto& root = world.CreateObject("Root");
    auto& middle = world.CreateObject("Middle", &root);
    auto& leaf = world.CreateObject("Leaf", &world.CreateObject("Inner", &middle));
    float x = 0.0f;
    for (auto _ : state) {
        root.GetTransform().SetLocalPosition({x += 0.001f, 0.0f, 0.0f});
        benchmark::DoNotOptimize(leaf.GetTransform().Position());
    }
}
BENCHMARK(BM_Transform_WorldPositionAfterParentMove);

}  // namespace
