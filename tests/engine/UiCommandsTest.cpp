/*
 * Sends automation commands as lines of JSON to a driver and checks the replies against a small
 * interface with one button. The fixture is also the driver's host, so when a command needs time
 * to pass, the driver calls back and the fixture runs frames of the world. Commands are registered
 * once the canvas, the button and the input system exist. Positions in the replies are screen
 * pixels, half the canvas units.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/automation/Driver.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DialogCommands.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiCommands.h"

namespace {

using testing_support::UiWorld;

// Runs the world's frames for the driver, at half the canvas's resolution so positions scale.
class UiCommandsTest : public ::testing::Test, public engine::DriverHost {
protected:
    // The button is centred at (360, 200) on the canvas and measures 300 × 100. At half resolution
    // that is the centre (180, 100) and a size of 150 × 50 on the screen.
    UiCommandsTest() : ui({360, 640}), driver(*this) {
        // The input system has to exist before the commands are registered, since registration
        // takes a reference to it.
        input = &ui.world.AddSystem(std::make_unique<engine::Input>(false));
        engine::Canvas& hud = ui.AddCanvas("Hud");
        auto& buy = ui.Element(hud.GetObject(), "Buy", {360, 200}, {300, 100});
        buy.AddComponent<engine::UiImage>();
        button = &buy.AddComponent<engine::Button>();
        auto& caption = ui.world.CreateObject("Caption", &buy);
        UiWorld::Rect(caption, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        caption.AddComponent<engine::Label>().text = "BUY 300<sprite name=cash>";
        engine::RegisterUiCommands(driver, ui.world, *input);
        engine::RegisterDialogCommands(driver, ui.world);
    }

    void AdvanceFrames(long frames) override {
        for (long i = 0; i < frames; ++i) ui.Frame();
        frameCount += frames;
    }
    // The cast drops part frames: 0.5 seconds run 30 frames, 0.01 seconds run none.
    void AdvanceSeconds(double seconds) override { AdvanceFrames(long(seconds * 60)); }
    long FrameCount() const override { return frameCount; }
    double GameSeconds() const override { return double(frameCount) / 60; }

    // One request line gives one reply, and parsing throws if the reply is not valid JSON.
    nlohmann::json Run(const char* line) { return nlohmann::json::parse(driver.HandleLine(line)); }

    // The world is declared before the driver, so it is destroyed after the driver and its
    // registered commands.
    UiWorld ui;
    engine::Driver driver;
    engine::Input* input = nullptr;
    engine::Button* button = nullptr;
    long frameCount = 0;
};

TEST_F(UiCommandsTest, PressClicksAControlByItsPath) {
    const nlohmann::json reply = Run(R"({"cmd":"press","path":"Hud/Buy"})");
    ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    EXPECT_FLOAT_EQ(reply["x"].get<float>(), 180);
    EXPECT_FLOAT_EQ(reply["y"].get<float>(), 100);
    // The click has been counted by the time the reply arrives, so press runs the frames it needs
    // before it answers.
    EXPECT_EQ(button->ClickCount(), 1);
}

TEST_F(UiCommandsTest, PressOfWhatIsNotThereOrNotShownIsAnError) {
    EXPECT_EQ(Run(R"({"cmd":"press","path":"Hud/Sell"})")["error"], "no object at \"Hud/Sell\"");
    // An inactive object is still found by its path, so it gets another error than a missing one.
    ui.world.Find("Hud/Buy")->SetActive(false);
    EXPECT_EQ(Run(R"({"cmd":"press","path":"Hud/Buy"})")["error"], "\"Hud/Buy\" is not active");
    EXPECT_EQ(button->ClickCount(), 0);
}

TEST_F(UiCommandsTest, LabelAndHitReadTheInterfaceBack) {
    // The reply is the label's markup as written, with the sprite tag, and not the text as drawn.
    EXPECT_EQ(Run(R"({"cmd":"label","path":"Hud/Buy/Caption"})")["text"], "BUY 300<sprite name=cash>");
    // The button has no label of its own, and the command does not look for one among its
    // children.
    EXPECT_FALSE(Run(R"({"cmd":"label","path":"Hud/Buy"})")["ok"].get<bool>());
    // The caption covers the same point, yet the answer is the button.
    EXPECT_EQ(Run(R"({"cmd":"hit","x":180,"y":100})")["path"], "Hud/Buy");
    EXPECT_TRUE(Run(R"({"cmd":"hit","x":10,"y":10})")["path"].is_null());
}

// What covers a control is what a tap meets: an image on a canvas above takes its centre, and the
// control is reached again once that canvas fades out. A canvas without controls is no window.
TEST_F(UiCommandsTest, DialogsListWindowsTopmostFirstAndWhatATapAtEachControlMeets) {
    engine::Canvas& banner = ui.AddCanvas("Banner", 100);
    // The strip spans heights 180 to 220 and the button 150 to 250, so it hides the button's
    // centre but not its edges. The centre alone decides what a tap meets.
    ui.Element(banner.GetObject(), "Strip", {360, 200}, {720, 40}).AddComponent<engine::UiImage>();
    engine::Canvas& empty = ui.AddCanvas("Empty", 50);
    ui.Element(empty.GetObject(), "Picture", {360, 600}, {100, 100}).AddComponent<engine::UiImage>();

    nlohmann::json reply = Run(R"({"cmd":"dialogs"})");
    ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    EXPECT_EQ(reply["screen"], nlohmann::json::array({360, 640}));
    // Three canvases exist, but two hold nothing but pictures and are left out.
    ASSERT_EQ(reply["dialogs"].size(), 1u) << reply.dump();
    const nlohmann::json& hud = reply["dialogs"][0];
    EXPECT_EQ(hud["path"], "Hud");
    ASSERT_EQ(hud["controls"].size(), 1u);
    const nlohmann::json& buy = hud["controls"][0];
    EXPECT_EQ(buy["path"], "Hud/Buy");
    // The left edge is 180 − 75 = 105 and the other edge 100 − 25 = 75, followed by the size.
    EXPECT_EQ(buy["rect"], nlohmann::json::array({105, 75, 150, 50}));
    EXPECT_EQ(buy["centre"], nlohmann::json::array({180, 100}));
    EXPECT_EQ(buy["hit"], "Banner/Strip");
    EXPECT_FALSE(buy["reaches"].get<bool>());

    // A group faded to nothing no longer takes taps, although its image is still active.
    banner.GetObject().AddComponent<engine::CanvasGroup>().alpha = 0;
    const nlohmann::json uncovered = Run(R"({"cmd":"dialogs"})")["dialogs"][0]["controls"][0];
    EXPECT_EQ(uncovered["hit"], "Hud/Buy");
    EXPECT_TRUE(uncovered["reaches"].get<bool>());
}

}  // namespace
