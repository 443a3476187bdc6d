#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/interfaces/ITutorial.h"
#include "core/registry/ObservableService.h"
#include "engine/resources/LayerData.h"
#include "presentation/PresentationWorld.h"
#include "tutorial/TutorialStandIns.h"
#include "tutorial/tutorial/RegisterTutorial.h"

namespace tutorial_testing {

// A world with the tutorial's components and the stand-ins registered, and a "Services" object
// carrying the game model (on the level the test sets) before any tutorial comes alive.
struct TutorialScene : ::testing::Test {
    presentation_testing::PresentationWorld w;
    StandInGame* game = nullptr;

    TutorialScene() {
        EXPECT_TRUE(engine::LoadLayerTable(w.world.Resources(), "layers", w.world.Layers()));
        Tutorial::RegisterTutorialGuideComponents(w.world.Factory());
        RegisterStandIns(w.world.Factory());
        game = &w.world.CreateObject("Services").AddComponent<StandInGame>();
    }

    template <typename T>
    T& AddService() {
        return w.Object("Services").AddComponent<T>();
    }

    static Tutorial::ITutorial* Tutorial() {
        return KelCommon::Core::ObservableService<Tutorial::ITutorial>::Instance();
    }

    // Reports an event as gameplay code does: only when a tutorial is registered.
    static void Report(Tutorial::TutorialEventType type, engine::Transform* target = nullptr) {
        if (Tutorial::ITutorial* tutorial = Tutorial())
            tutorial->Signal(Tutorial::TutorialSignal{type, engine::WeakRef<engine::Transform>::To(target)});
    }

    engine::Transform* TransformAt(std::string_view path) { return &w.Object(path).GetTransform(); }
};

}  // namespace tutorial_testing
