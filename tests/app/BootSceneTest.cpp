/*
 * Boots the shipped "boot" prefab in a world driven by a manual clock and checks its log and its
 * registered services. The component types, the layer table and the ad system are put in place
 * before the prefab is instantiated, and a few frames run before the checks.
 */
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "core/interfaces/IAdSystem.h"
#include "core/interfaces/IAnimationService.h"
#include "core/interfaces/ICamera.h"
#include "core/interfaces/IPopup.h"
#include "core/interfaces/ISplashscreen.h"
#include "core/interfaces/IToast.h"
#include "core/registry/ObservableService.h"
#include "engine/ads/AdSimulator.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"

using KelCommon::Core::ObservableService;

// The shipped boot scene loads cleanly with every library's components and brings up the
// services that live across levels, each registered under its interface.
TEST(BootScene, LoadsWithoutErrorsAndRegistersTheServicesThatLiveAcrossLevels) {
    // Declared ahead of the world, so it captures errors from set-up as well as from the frames.
    testing_support::LogCapture log;
    engine::ManualClock clock;
    // The world is built on the clock, which therefore has to be declared first and outlive it.
    engine::World world(clock);
    app::RegisterAllComponents(world.Factory());
    ASSERT_TRUE(engine::LoadLayerTable(world.Resources(), "layers", world.Layers()));
    world.AddSystem(std::make_unique<engine::AdSimulator>(world));

    ASSERT_NE(world.Instantiate("boot"), nullptr);
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1.0 / 60);
        world.RunFrame();
    }
    // On failure the first captured line is printed, which may be of a lower level than Error.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_NE(ObservableService<Core::UI::ISplashscreen>::Instance(), nullptr);
    EXPECT_NE(ObservableService<Core::UI::IPopup>::Instance(), nullptr);
    EXPECT_NE(ObservableService<Core::View::ICamera>::Instance(), nullptr);
    EXPECT_NE(ObservableService<Toast::IToast>::Instance(), nullptr);
    EXPECT_NE(ObservableService<Animation::IAnimationService>::Instance(), nullptr);
    EXPECT_NE(ObservableService<AdSystem::IAdSystem>::Instance(), nullptr);
}
