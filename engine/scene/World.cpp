#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/prefab/ComponentFactory.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/ResourceStore.h"
#include "engine/time/RealClock.h"

namespace engine {

namespace {
// Live worlds, oldest first. Worlds need not die in the reverse order of their making (a new game
// world is made before the old one is dropped), so none may remember another as its predecessor.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

World::World() : _ownedClock(std::make_unique<RealClock>()), _clock(_ownedClock.get()), _time(*_clock) {
    Begin();
}

World::World(Clock& clock) : _clock(&clock), _time(clock) {
    Begin();
}

void World::Begin() {
    _factory = std::make_unique<ComponentFactory>();
    _resources = std::make_unique<ResourceStore>(*_factory, _layers, FindDataFolder());
    _lastFrameRealTime = _clock->RealSeconds();
    LiveWorlds().push_back(this);
}

World::~World() {
    TearDown();
    std::erase(LiveWorlds(), this);
}

World* World::Current() {
    const std::vector<World*>& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

void World::DestroyAllObjects() {
    // What the hooks create meanwhile is born dying, or this would never end.
    const bool wasTearingDown = _tearingDown;
    _tearingDown = true;
    for (const auto& root : _roots) root->MarkDestroying();
    while (!_roots.empty()) DestroyObjectNow(*_roots.back());
    _objectsToDestroy.clear();
    _componentsToDestroy.clear();
    _tearingDown = wasTearingDown;
}

void World::TearDown() {
    // Objects first (their OnDestroyed may still talk to systems), then systems, newest first.
    _tearingDown = true;
    DestroyAllObjects();
    _scheduler.Clear();
    _physics = nullptr;
    _renderer = nullptr;
    _inputs.clear();
    while (!_systems.empty()) _systems.pop_back();
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    _roots.push_back(std::move(object));
    if (parent) created.SetParent(parent, false);
    // A destroy hook that leaves an object behind must not keep the teardown going for ever.
    if (_tearingDown) created.MarkDestroying();
    return created;
}

SceneObject* World::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* World::FindByName(std::string_view name) const {
    for (const auto& root : _roots) {
        if (root->Name() == name) return root.get();
        if (SceneObject* found = root->FindDescendant(name)) return found;
    }
    return nullptr;
}

namespace {
void CollectTagged(SceneObject& object, std::string_view tag, std::vector<SceneObject*>& found) {
    if (object.CompareTag(tag)) found.push_back(&object);
    for (const auto& child : object.Children()) CollectTagged(*child, tag, found);
}
}  // namespace

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& root : _roots) CollectTagged(*root, tag, found);
    return found;
}

void World::UnloadScene() {
    for (const auto& root : _roots) {
        if (!root->IsKeptAcrossScenes()) root->Destroy();
    }
}

SceneObject* World::Instantiate(std::string_view prefab, SceneObject* parent) {
    const Prefab* loaded = _resources->GetPrefab(prefab);
    return loaded ? &loaded->Instantiate(*this, parent) : nullptr;
}

SceneObject* World::LoadScene(std::string_view prefab) {
    UnloadScene();
    return Instantiate(prefab, nullptr);
}

Scheduler::Handle World::Wait(double seconds, std::function<void()> resume, const Trackable* owner) {
    return _scheduler.Wait(_clock->RealSeconds(), seconds, std::move(resume), owner);
}

void World::HookSystem(WorldSystem& system) {
    if (auto* input = dynamic_cast<InputSource*>(&system)) AddInputSource(input);
    if (auto* physics = dynamic_cast<PhysicsSystem*>(&system)) _physics = physics;
    if (auto* renderer = dynamic_cast<FrameRenderer*>(&system)) _renderer = renderer;
}

void World::AddInputSource(InputSource* input) {
    if (input && std::find(_inputs.begin(), _inputs.end(), input) == _inputs.end()) _inputs.push_back(input);
}

void World::RemoveInputSource(InputSource* input) {
    std::erase(_inputs, input);
}

void World::QueueDestroy(SceneObject& object) {
    _objectsToDestroy.push_back(WeakRef<SceneObject>::To(&object));
}

void World::QueueDestroy(Component& component) {
    _componentsToDestroy.push_back(WeakRef<Component>::To(&component));
}

void World::FlushDestroyed() {
    // Destroy hooks may destroy more; keep going until nothing is pending.
    while (!_componentsToDestroy.empty() || !_objectsToDestroy.empty()) {
        std::vector<WeakRef<Component>> components;
        components.swap(_componentsToDestroy);
        for (auto& ref : components) {
            if (Component* component = ref.Get()) DestroyComponentNow(*component);
        }
        std::vector<WeakRef<SceneObject>> objects;
        objects.swap(_objectsToDestroy);
        for (auto& ref : objects) {
            if (SceneObject* object = ref.Get()) DestroyObjectNow(*object);
        }
    }
    _lists.Compact();
}

void World::DestroyComponentNow(Component& component) {
    SceneObject& object = component.GetObject();
    component._destroying = true;
    if (component._enabledDelivered) {
        component._enabledDelivered = false;
        component.OnDisabled();
    }
    if (component._alive) {
        component._alive = false;
        component.OnDestroyed();
        _lists.Remove(component);
    }
    component.Expire();
    auto& list = object._components;
    auto it =
        std::find_if(list.begin(), list.end(), [&component](const auto& c) { return c.get() == &component; });
    if (it != list.end()) list.erase(it);
}

namespace {

// The object and everything below it, children before their parent.
std::vector<SceneObject*> PostOrder(SceneObject& object) {
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* next = stack.back();
        stack.pop_back();
        order.push_back(next);
        for (const auto& child : next->Children()) stack.push_back(child.get());
    }
    std::reverse(order.begin(), order.end());
    return order;
}

}  // namespace

bool World::RunDestroyHooks(const std::vector<SceneObject*>& order) {
    bool ran = false;
    for (SceneObject* each : order) {
        for (std::size_t i = 0; i < each->_components.size(); ++i) {
            Component& component = *each->_components[i];
            component._destroying = true;
            if (component._enabledDelivered) {
                component._enabledDelivered = false;
                ran = true;
                component.OnDisabled();
            }
        }
    }
    for (SceneObject* each : order) {
        for (std::size_t i = 0; i < each->_components.size(); ++i) {
            Component& component = *each->_components[i];
            if (component._alive) {
                component._alive = false;
                ran = true;
                component.OnDestroyed();
                _lists.Remove(component);
            }
        }
    }
    return ran;
}

void World::DestroyObjectNow(SceneObject& object) {
    object.MarkDestroying();
    // Every hook of the tree runs before anything in it expires, so OnDestroyed can still reach
    // its neighbours (a registry slot compares against them). Hooks may hang more under the tree
    // or pull living objects into it; passes go on until one runs no hook, so nothing freed below
    // is still in a list.
    std::vector<SceneObject*> order = PostOrder(object);
    while (RunDestroyHooks(order)) order = PostOrder(object);
    // Everything expires before anything is freed, so no handle reads a half-destroyed object.
    for (SceneObject* each : order) {
        for (const auto& component : each->_components) component->Expire();
        each->_transform.Expire();
        each->Expire();
    }
    auto& siblings = object._parent ? object._parent->_children : _roots;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&object](const auto& s) { return s.get() == &object; });
    assert(it != siblings.end());
    std::unique_ptr<SceneObject> dying = std::move(*it);
    siblings.erase(it);
    dying.reset();
}

}  // namespace engine
