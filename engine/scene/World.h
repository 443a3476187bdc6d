#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentLists.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Systems.h"
#include "engine/scene/Viewpoint.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

class ComponentFactory;
class ResourceStore;

// Where the frame loop is in the current frame.
enum class FramePhase { Idle, Input, FirstFrame, Physics, Frame, AfterFrame, Render, Destroy };

// One running game: the scene tree and everything it runs on (clock and time, waits, layers,
// component factory, resources, and the systems other libraries plug in: physics, renderer,
// input). Tests make as many as they like; the app makes one. Components reach theirs through
// Component::GetWorld(); code with no object at hand may use World::Current().
class World {
public:
    // On the machine's real clock.
    World();
    // On a clock the caller owns and keeps alive, for example a ManualClock.
    explicit World(Clock& clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world made last that still exists, whatever order worlds die in; null when there is none.
    static World* Current();

    // Objects ---------------------------------------------------------------------------------
    // A new empty object under `parent` (null: the scene root), active, at the parent's origin.
    // While the world is torn down it is born dying: nothing on it comes alive.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    // A path from the root: "Garage/Desk/Target". Null when nothing matches.
    SceneObject* Find(std::string_view path) const;
    // Depth-first over the whole scene, first object with that name.
    SceneObject* FindByName(std::string_view name) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // The first component of that type anywhere in the scene, depth-first from the roots.
    template <typename T>
    T* FindComponentAnywhere() const;
    // Destroys every root object not kept across scenes, at the end of the frame.
    void UnloadScene();
    // Destroys every object now, those kept across scenes too, with their hooks; the systems stay.
    // What a game tears down before the services its scene talks to.
    void DestroyAllObjects();
    // A new instance of the named prefab from the resource store under `parent` (null: the root);
    // null, with the errors logged, when the prefab cannot be loaded.
    SceneObject* Instantiate(std::string_view prefab, SceneObject* parent = nullptr);
    // UnloadScene, then an instance of the named prefab at the root. The old scene's objects are
    // removed at the end of the frame, after the new one's components have come alive.
    SceneObject* LoadScene(std::string_view prefab);

    // Frame loop ------------------------------------------------------------------------------
    // One iteration: poll input → waits due → OnFirstFrame of components alive before this frame →
    // fixed physics steps (OnPhysicsStep, then the physics system) for the accumulated scaled time →
    // OnFrame in execution order → OnAfterFrame → render → destroy what was marked.
    void RunFrame();
    FramePhase Phase() const { return _phase; }
    bool InFrame() const { return _phase != FramePhase::Idle; }
    // Makes the next frame's delta start from now (after a long load, say).
    void ResetFrameTimer();
    // Physics steps taken in the last frame.
    int PhysicsStepsLastFrame() const { return _physicsStepsLastFrame; }

    // Where the play is seen from, for work that may be lighter far from the eye (posing a
    // distant walker, its look ahead). Set each frame by the camera that follows the play; with
    // none set, everything counts as near.
    void SetViewpoint(const Viewpoint& viewpoint) { _viewpoint = viewpoint; }
    const std::optional<Viewpoint>& GetViewpoint() const { return _viewpoint; }
    // Carries out every pending destruction now (end of frame, or teardown).
    void FlushDestroyed();

    // Time and waits --------------------------------------------------------------------------
    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    const Clock& GetClock() const { return *_clock; }
    Scheduler& GetScheduler() { return _scheduler; }
    // Resumes `resume` on the main thread after `seconds` of real time; see Scheduler.
    Scheduler::Handle Wait(double seconds, std::function<void()> resume, const Trackable* owner = nullptr);

    LayerTable& Layers() { return _layers; }
    const LayerTable& Layers() const { return _layers; }

    // Component types by class name, for prefabs; filled by each library's registration function.
    ComponentFactory& Factory() { return *_factory; }
    // Prefabs and data files from the data folder (FindDataFolder() unless set otherwise).
    ResourceStore& Resources() { return *_resources; }

    // Systems ---------------------------------------------------------------------------------
    // Takes ownership and hooks the system into the frame loop through the seams it implements
    // (InputSource, PhysicsSystem, FrameRenderer). Systems are torn down after every object,
    // in the reverse order of adding.
    template <typename T>
    T& AddSystem(std::unique_ptr<T> system);
    // The first system of that type (or implementing that interface), or null.
    template <typename T>
    T* GetSystem() const;
    // Hooking without ownership, for systems that live elsewhere (tests). Null unhooks.
    void SetPhysics(PhysicsSystem* physics) { _physics = physics; }
    void SetRenderer(FrameRenderer* renderer) { _renderer = renderer; }
    void AddInputSource(InputSource* input);
    void RemoveInputSource(InputSource* input);
    PhysicsSystem* Physics() const { return _physics; }
    FrameRenderer* Renderer() const { return _renderer; }

    // Used by scene objects and components -----------------------------------------------------
    ComponentLists& Lists() { return _lists; }
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    std::vector<std::unique_ptr<SceneObject>>& RootList() { return _roots; }

private:
    void Begin();
    void HookSystem(WorldSystem& system);
    void RunPhysicsSteps();
    template <typename Hook>
    void StepComponents(StepHook list, std::uint8_t idleBit, Hook hook);
    void DestroyObjectNow(SceneObject& object);
    // True when any hook ran.
    bool RunDestroyHooks(const std::vector<SceneObject*>& order);
    void DestroyComponentNow(Component& component);
    void TearDown();

    std::unique_ptr<Clock> _ownedClock;
    const Clock* _clock;
    Time _time;
    Scheduler _scheduler;
    LayerTable _layers;
    std::unique_ptr<ComponentFactory> _factory;
    std::unique_ptr<ResourceStore> _resources;
    ComponentLists _lists;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<WeakRef<SceneObject>> _objectsToDestroy;
    std::vector<WeakRef<Component>> _componentsToDestroy;

    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::vector<InputSource*> _inputs;
    PhysicsSystem* _physics = nullptr;
    FrameRenderer* _renderer = nullptr;

    FramePhase _phase = FramePhase::Idle;
    double _lastFrameRealTime = 0.0;
    double _physicsAccumulator = 0.0;
    int _physicsStepsLastFrame = 0;
    std::optional<Viewpoint> _viewpoint;
    bool _tearingDown = false;
};

template <typename T>
T* World::FindComponentAnywhere() const {
    for (const auto& root : _roots) {
        if (T* found = root->FindComponentInChildren<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T& World::AddSystem(std::unique_ptr<T> system) {
    T& added = *system;
    _systems.push_back(std::move(system));
    HookSystem(added);
    return added;
}

template <typename T>
T* World::GetSystem() const {
    for (const auto& system : _systems) {
        if (auto* found = dynamic_cast<T*>(system.get())) return found;
    }
    return nullptr;
}

}  // namespace engine
