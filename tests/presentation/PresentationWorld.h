#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/UiComponents.h"
#include "presentation/PresentationComponents.h"
#include "support/LogCapture.h"

namespace presentation_testing {

// A world on a manual clock with the engine's and the presentation's components registered, an
// input fed by the test and an in-memory preference store; prefabs are given as JSON text.
class PresentationWorld {
public:
    PresentationWorld() : _previousStore(engine::Prefs::SetCurrent(&prefs)) {
        engine::RegisterRenderComponents(world.Factory());
        engine::RegisterUiComponents(world.Factory());
        engine::RegisterPhysicsComponents(world.Factory());
        engine::RegisterAudioComponents(world.Factory());
        KelCommon::RegisterPresentationComponents(world.Factory());
        input = &world.AddSystem(std::make_unique<engine::Input>(false));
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

    // A pointer step now, reaching the controls in the next frame.
    void Pointer(engine::PointerPhase phase, glm::vec2 pixels,
                 int64_t id = engine::PointerEvent::kMousePointer) {
        input->InjectPointer({id, phase, pixels});
    }
    // Press at `from`, move to `to` in `steps` frames, and lift there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Pointer(engine::PointerPhase::Down, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Pointer(engine::PointerPhase::Move, from + (to - from) * (float(i) / float(steps)));
            Frame();
        }
        Pointer(engine::PointerPhase::Up, to);
        Frame();
    }

    engine::MemoryPrefStore prefs;
    engine::ManualClock clock;
    engine::World world{clock};
    engine::Input* input = nullptr;

private:
    engine::PrefStore* _previousStore;
};

}  // namespace presentation_testing
