/*
 * Creates task chains and attaches each to a runner component that advances it. Spawn uses the
 * runner on a given object, adding one if needed; SpawnGlobal first finds or creates the shared
 * host, then goes through Spawn. Both end in Start.
 */
#include "core/tasks/EZ.h"

#include <cassert>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace KelCommon::Core {

engine::WeakRef<engine::SceneObject> EZ::globalRunner;

namespace {

// The global runner's object, if it belongs to the current world.
engine::SceneObject* GlobalRunnerHere() {
    engine::SceneObject* host = EZ::globalRunner.Get();
    engine::World* world = engine::World::Current();
    // A host from another world, or one being destroyed, counts as absent, so Initialization
    // replaces it.
    if (!host || !world || &host->GetWorld() != world || host->IsDestroying()) return nullptr;
    return host;
}

}  // namespace

void EZ::Initialization() {
    if (GlobalRunnerHere()) return;
    engine::World* world = engine::World::Current();
    assert(world && "the task queue needs a world");
    if (!world) return;
    engine::SceneObject& host = world->CreateObject("EZRunner");
    host.AddComponent<EZRunner>();
    host.KeepAcrossScenes();
    globalRunner = engine::WeakRef<engine::SceneObject>::To(&host);
}

std::shared_ptr<EZ::EZQueue> EZ::Spawn(engine::SceneObject& host) {
    EZRunner* runner = host.FindComponent<EZRunner>();
    if (!runner) runner = &host.AddComponent<EZRunner>();
    return Start(*runner);
}

std::shared_ptr<EZ::EZQueue> EZ::SpawnGlobal() {
    engine::SceneObject* host = GlobalRunnerHere();
    if (!host) {
        Initialization();
        host = GlobalRunnerHere();
    }
    if (!host) {
        // No world to run in: the chain exists but never runs.
        engine::Log::Error("EZ.SpawnGlobal: there is no world to run the chain in");
        // An unattached chain rather than null, so callers can still append tasks to the result.
        return std::make_shared<EZQueue>();
    }
    return Spawn(*host);
}

std::shared_ptr<EZ::EZQueue> EZ::Start(EZRunner& runner) {
    auto chain = std::make_shared<EZQueue>();
    // Stamped before attaching, so the runner never receives a chain still holding the default
    // start time of 0.
    chain->startTime = runner.GetTime().RealTimeSinceStartup();
    runner.Attach(chain);
    return chain;
}

}  // namespace KelCommon::Core
