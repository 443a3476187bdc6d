// A headless frame with 30 coins in flight (pooled coins of primitives, one task chain each,
// every coin moved along its arc and spinning), against the same world's frame with none flying.
#include <benchmark/benchmark.h>

#include "core/registry/ObservableService.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "presentation/PresentationComponents.h"
#include "presentation/pooling/ObjectPool.h"
#include "tutorial/animation/AnimationComponents.h"
#include "tutorial/animation/AnimationService.h"

namespace {

// Builds a headless world with a coin pool, an animation service and two end points, then times
// frames with or without coins flying between them. The benchmark hands the end points to the
// service, which is reached through the registry, while the number of coins in flight is read back
// from the pool. The world must be built and have run its first frame before a fare is launched.
// The clock is declared before the world that refers to it, so it also outlives it.
struct CoinWorld {
    engine::ManualClock clock;
    engine::World world{clock};
    engine::WeakRef<engine::Transform> from;
    engine::WeakRef<engine::Transform> to;

    CoinWorld() {
        // The prefab below names its components by type, so the factory has to know those types
        // before Instantiate.
        engine::RegisterRenderComponents(world.Factory());
        KelCommon::RegisterPresentationComponents(world.Factory());
        Animation::RegisterAnimationComponents(world.Factory());
        world.Resources().AddPrefabSource("coin_scene", R"({"name": "Scene", "children": [
            {"name": "Pool", "components": [{"type": "ObjectPool", "entries": [{"prefab": "coin", "number": 40}]}]},
            {"name": "Service", "components": [{"type": "AnimationService"}]},
            {"name": "Customer", "transform": {"position": [-4, 0, 2]}},
            {"name": "Car", "transform": {"position": [3, 0, 6]}}]})");
        engine::SceneObject* scene = world.Instantiate("coin_scene");
        // Without a scene both ends stay unset and no frame is run.
        if (!scene) return;
        if (engine::SceneObject* customer = scene->FindChild("Customer"))
            from = engine::WeakRef<engine::Transform>::To(&customer->GetTransform());
        if (engine::SceneObject* car = scene->FindChild("Car"))
            to = engine::WeakRef<engine::Transform>::To(&car->GetTransform());
        Step();
    }
    void Step() {
        clock.Advance(1.0 / 60.0);
        world.RunFrame();
    }
    // Counts pooled objects that are switched on themselves; entries whose object is gone are
    // skipped, and no pool counts as 0.
    int Flying() const {
        const KelCommon::Pooling::ObjectPool* pool = KelCommon::Pooling::ObjectPool::SharedInstance();
        if (!pool) return 0;
        int active = 0;
        for (const auto& coin : pool->pooledObjects) {
            const engine::SceneObject* object = coin.Get();
            if (object && object->IsActiveSelf()) ++active;
        }
        return active;
    }
};

void BM_Coins_FrameWithCoinsInFlight(benchmark::State& state) {
    CoinWorld run;
    auto* service = KelCommon::Core::ObservableService<Animation::IAnimationService>::Instance();
    const int coins = static_cast<int>(state.range(0));
    int frames = 0;
    for (auto _ : state) {
        // A fare of `coins` leaves every 80 frames: 1 s of flight after the last start delay.
        if (coins > 0 && frames % 80 == 0) {
            state.PauseTiming();
            while (run.Flying() > 0) run.Step();
            if (service) service->AnimateObject1(run.from, run.to, coins);
            state.ResumeTiming();
        }
        run.Step();
        ++frames;
    }
    state.counters["coins"] = coins;
}
BENCHMARK(BM_Coins_FrameWithCoinsInFlight)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
