#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/prefab/ComponentFactory.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "presentation/PresentationComponents.h"
#include "support/LogCapture.h"

namespace presentation_testing {

// A world on a manual clock with the presentation components registered and an in-memory
// preference store installed; prefabs are given as JSON text.
class PresentationWorld {
public:
    PresentationWorld() : _previousStore(engine::Prefs::SetCurrent(&prefs)) {
        engine::RegisterRenderComponents(world.Factory());
        KelCommon::RegisterPresentationComponents(world.Factory());
    }
    ~PresentationWorld() { engine::Prefs::SetCurrent(_previousStore); }
    PresentationWorld(const PresentationWorld&) = delete;
    PresentationWorld& operator=(const PresentationWorld&) = delete;

    // Instantiates the prefab text at the root; fails the test when it does not load.
    engine::SceneObject& Spawn(std::string_view json, std::string name = "test_prefab") {
        world.Resources().AddPrefabSource(name, std::string(json));
        engine::SceneObject* root = world.Instantiate(name);
        if (!root) {
            ADD_FAILURE() << "prefab " << name << " did not load";
            return world.CreateObject("missing");
        }
        return *root;
    }

    void Frame(double seconds = 1.0 / 60.0) {
        clock.Advance(seconds);
        world.RunFrame();
    }
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    // Runs frames of `step` until `seconds` of real time have passed.
    void RunFor(double seconds, double step = 1.0 / 60.0) {
        const double end = clock.RealSeconds() + seconds - 1e-9;
        while (clock.RealSeconds() < end) Frame(step);
    }

    template <typename T>
    T& Get(std::string_view path) {
        engine::SceneObject* object = world.Find(path);
        T* found = object ? object->FindComponent<T>() : nullptr;
        if (!found) {
            ADD_FAILURE() << "no such component at " << path;
            std::abort();
        }
        return *found;
    }
    engine::SceneObject& Object(std::string_view path) {
        engine::SceneObject* object = world.Find(path);
        if (!object) {
            ADD_FAILURE() << "no object at " << path;
            std::abort();
        }
        return *object;
    }

    engine::MemoryPrefStore prefs;
    engine::ManualClock clock;
    engine::World world{clock};

private:
    engine::PrefStore* _previousStore;
};

}  // namespace presentation_testing
