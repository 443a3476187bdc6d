#include <gtest/gtest.h>

#include "GarageUiFixture.h"
#include "engine/resources/ResourceStore.h"
#include "garage/ui/ModelGarageUI.h"
#include "garage/ui/ModelIdleGameUI.h"

namespace garage_ui_testing {
namespace {

// The shipped overlays load from the assets folder, and every binder and button under them finds
// its model and its property on the first frame: a key misspelt in a prefab is an error line here.
TEST_F(GarageUiTest, TheShippedOverlaysLoadAndEveryBinderFindsItsProperty) {
    for (const char* name : {"ui_garage", "ui_idle"}) {
        log.Clear();
        engine::SceneObject* root = w.world.Instantiate(name);
        ASSERT_NE(root, nullptr) << name;
        w.Frames(2);
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
    }
    EXPECT_EQ(ObservableService<Garage::UI::IGarageUI>::Instance(),
              &w.Get<Garage::UI::ModelGarageUI>("GarageHud"));
    EXPECT_EQ(ObservableService<Garage::UI::IIdleGameUI>::Instance(),
              &w.Get<Garage::UI::ModelIdleGameUI>("IdlePanel"));
}

}  // namespace
}  // namespace garage_ui_testing
