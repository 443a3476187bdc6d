/*
 * Tests the tutorial panel's model: its own visibility and text, the commands it passes to the
 * game, and the values it shows on behalf of other services. The panel is spawned from JSON and
 * found again through the registry, and its properties are looked up by name. The game comes from
 * the base fixture; the balance and city services are added only by the test that needs them.
 */
#include <string>

#include <gtest/gtest.h>

#include "tutorial/TutorialScene.h"
#include "tutorial/tutorial/ModelTutorialUI.h"

namespace {

using namespace tutorial_testing;
using testing_support::LogCapture;

struct TutorialPanel : TutorialScene {
    Tutorial::ModelTutorialUI& Panel() {
        // Looked up afresh on each call, so a test must have spawned its panel first. The cast
        // reaches the model's own members behind the interface.
        auto* panel = KelCommon::Core::ObservableService<Tutorial::ITutorialUI>::Instance();
        EXPECT_NE(panel, nullptr);
        return *dynamic_cast<Tutorial::ModelTutorialUI*>(panel);
    }
    template <typename T>
    KelCommon::Core::ObservableData<T> Property(const char* name) {
        // The result is empty, and tests as false, while the property has no owner behind it.
        return Panel().Properties().Find<T>(name);
    }
};

TEST_F(TutorialPanel, ShowsHidesAndCarriesTheMessage) {
    w.Spawn(R"({"name": "Hud", "components": [{"type": "ModelTutorialUI"}]})", "hud");
    Tutorial::ModelTutorialUI& panel = Panel();
    EXPECT_FALSE(panel.Visible.Value());
    EXPECT_EQ(panel.Message.Value(), "");
    panel.Show();
    EXPECT_TRUE(Property<bool>("Visible").Value());
    panel.SetMessage("Walk to the desk");
    EXPECT_EQ(Property<std::string>("Message").Value(), "Walk to the desk");
    panel.Hide();
    EXPECT_FALSE(panel.Visible.Value());
}

TEST_F(TutorialPanel, PassesItsButtonsCommandsToTheGame) {
    w.Spawn(R"({"name": "Hud", "components": [{"type": "ModelTutorialUI"}]})", "hud");
    Panel().Signal(std::string("pause"));
    EXPECT_EQ(game->commands, std::vector<std::string>{"pause"});

    // The game model lives on this object. The frame lets its removal take effect before the panel
    // looks for it.
    w.Object("Services").Destroy();
    w.Frame();
    LogCapture log;
    Panel().Signal(std::string("pause"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No ObservableService<Core.Game.IGame>"), 1);
}

TEST_F(TutorialPanel, ReadsTheBalanceAndTheCityGaugesThroughFromTheirOwners) {
    w.Spawn(R"({"name": "Hud", "components": [{"type": "ModelTutorialUI"}]})", "hud");
    EXPECT_FALSE(Property<int32_t>("Balance")) << "no balance yet";
    EXPECT_FALSE(Property<bool>("TimerVisible")) << "not in the city";
    EXPECT_FALSE(Property<std::string>("TimerCounter"));
    EXPECT_FALSE(Property<bool>("DamageBarVisible"));
    EXPECT_FALSE(Property<float>("DamageBarProgress"));

    // Both owners arrive after the panel, so it cannot settle these links once and for all when it
    // comes alive.
    auto& balance = AddService<StandInBalance>();
    auto& city = AddService<StandInCityUI>();
    EXPECT_TRUE(Property<int32_t>("Balance") == balance.coins);
    EXPECT_TRUE(Property<bool>("TimerVisible") == city.timerVisible);
    EXPECT_TRUE(Property<std::string>("TimerCounter") == city.timer);
    EXPECT_TRUE(Property<bool>("DamageBarVisible") == city.barVisible);
    EXPECT_TRUE(Property<float>("DamageBarProgress") == city.bar);
}

}  // namespace
