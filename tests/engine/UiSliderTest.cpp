/*
 * Drives a slider and a button in a small UI world and checks the values, notifications and tints
 * that result. The fixture's constructor adds a listener that appends each reported value to a
 * vector, so a test can compare the whole history of changes in one expectation. Tests either set
 * values directly or send pointer events in canvas units through the world's UiSystem.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::PointerPhase;
using testing_support::UiWorld;

// A 400-unit slider centred at (360, 640) with a fill child stretched from its left edge.
class UiSliderTest : public ::testing::Test {
protected:
    UiSliderTest() {
        engine::SceneObject& object = ui.Element(hud.GetObject(), "Slider", {360, 640}, {400, 40});
        object.AddComponent<engine::UiImage>();
        engine::SceneObject& fill = ui.world.CreateObject("Fill", &object);
        // With no size of its own, the fill shows the slider's normalized value in anchorMax.x
        // alone: 0.25 covers the left quarter.
        fillRect = &UiWorld::Rect(fill, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        slider = &object.AddComponent<engine::Slider>();
        slider->fillRect = engine::WeakRef<engine::RectTransform>::To(fillRect);
        slider->OnValueChanged().Add([this](float v) { changes.push_back(v); });
    }

    // Must stay above hud, whose initialiser calls AddCanvas on it; members are initialised in the
    // order they are declared.
    UiWorld ui;
    engine::Canvas& hud = ui.AddCanvas("Hud");
    engine::Slider* slider = nullptr;
    engine::RectTransform* fillRect = nullptr;
    std::vector<float> changes;
};

TEST_F(UiSliderTest, SettingTheSameValueRaisesNoChange) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(2.0f);  // clamped to the range
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 0.25f);
}

TEST_F(UiSliderTest, ValueThatIsNotANumberKeepsTheBarAndRaisesNoChange) {
    slider->SetValue(0.5f);
    slider->SetValue(std::nanf(""));
    // NaN is unequal even to itself, so a plain comparison with the previous value would take a
    // repeat for a change.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 0.5f);
    // Normalizing over this range would divide 0 by 0, yet the bar must come out as 0 and not NaN.
    slider->minValue = slider->maxValue = 3;  // an empty range: an empty bar
    slider->SetValue(3);
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 0);
}

TEST_F(UiSliderTest, WholeNumbersRoundInTheirRange) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->Value(), 3);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.3f);
}

TEST_F(UiSliderTest, PressAndDragSetTheValueFromThePointer) {
    auto& system = engine::UiSystem::Ensure(ui.world);
    // The slider spans x from 160 to 560, so 260 gives 100 / 400 = 0.25, 460 gives 0.75, and 900
    // gives 1.85, which is held to 1.
    system.OnPointerEvent({1, PointerPhase::Down, {260, 640}});  // a quarter across
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    system.OnPointerEvent({1, PointerPhase::Move, {460, 640}});
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    system.OnPointerEvent({1, PointerPhase::Move, {900, 640}});  // past the end
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    system.OnPointerEvent({1, PointerPhase::Up, {900, 640}});
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

TEST(UiButtonTest, ClickCallsListenersAndThePressDarkensTheGraphic) {
    UiWorld ui;
    engine::Canvas& hud = ui.AddCanvas("Hud");
    auto& object = ui.Element(hud.GetObject(), "Button", {150, 150}, {100, 100});
    auto& image = object.AddComponent<engine::UiImage>();
    auto& button = object.AddComponent<engine::Button>();
    int heard = 0;
    button.OnClick().Add([&](int) { ++heard; });
    auto& system = engine::UiSystem::Ensure(ui.world);
    system.OnPointerEvent({1, PointerPhase::Down, {150, 150}});
    EXPECT_EQ(image.Tint(), button.pressedTint);
    system.OnPointerEvent({1, PointerPhase::Up, {150, 150}});
    EXPECT_EQ(image.Tint(), engine::Color::White());
    EXPECT_EQ(heard, 1);
    system.OnPointerEvent({1, PointerPhase::Down, {150, 150}});
    // The button covers 100 to 200 on both axes, so this release lands outside: no click, but the
    // tint must still return to white.
    system.OnPointerEvent({1, PointerPhase::Up, {500, 500}});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(image.Tint(), engine::Color::White());
}

}  // namespace
