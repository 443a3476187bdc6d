/*
 * Opens the popup, the splash and the touch stick from their prefabs, then checks screenshots of
 * them by sampling pixels. The tests instantiate a prefab, run at least a frame, drive its view
 * through the fixture's world, and take the shot after more frames have run. Solid areas are
 * compared with a colour at one point. Text is checked by counting the pixels in a rectangle that
 * differ from its background, so no exact glyph shape is required. Pixel y grows upwards: the
 * popup's title at 1060 lies above its buttons at 590.
 */
#include <gtest/gtest.h>

#include "ScreenshotSupport.h"
#include "presentation/popup/ModelPopup.h"
#include "presentation/splash/ModelSplashscreen.h"

namespace presentation_testing {
namespace {

TEST_F(ViewFixture, ThePopupDimsTheSceneAndShowsItsPanelTitleMessageAndTwoButtons) {
    const engine::Image before = Screenshot("sandbox");
    ASSERT_NE(w.world.Instantiate("ui_popup"), nullptr);
    w.Frames(3);
    const engine::Image closed = Screenshot("popup_closed");
    // This point lies inside the area the open panel covers (it is white further down), so a popup
    // drawn in its first three frames would change it.
    EXPECT_EQ(PixelAt(closed, 80, 700), PixelAt(before, 80, 700)) << "a closed popup does not flash at start";
    w.Get<Core::UI::ModelPopup>("Popup").ShowPopup(
        Core::UI::PopupData(nullptr, "Back to the garage?",
                            "Your shift is over. Park the taxi and collect the fares.", "Drive", "Stay"));
    w.RunFor(0.4);
    const engine::Image shot = Screenshot("popup");
    // The positions below are fixed pixel coordinates, so a shot of another width would make them
    // point at other things.
    ASSERT_EQ(shot.width, kScreen.x);

    // Outside the panel the scene shows through, darker.
    const glm::ivec3 sceneCorner = PixelAt(before, 20, 1500);
    // The corner lies outside the panel, which spans x 50 to 670. Its channel sum must fall below
    // half of what it was: a scene pixel of (200, 180, 160) sums to 540, so the dimmed one must
    // stay under 270.
    const glm::ivec3 dimCorner = PixelAt(shot, 20, 1500);
    EXPECT_LT(dimCorner.x + dimCorner.y + dimCorner.z, (sceneCorner.x + sceneCorner.y + sceneCorner.z) / 2);
    // The panel (centre 360, 800; 620 × 600): its yellow band, its white body, two buttons.
    EXPECT_TRUE(Near(PixelAt(shot, 80, 1060), {255, 198, 41})) << "the title band";
    EXPECT_TRUE(Near(PixelAt(shot, 80, 700), {255, 255, 255})) << "the panel";
    EXPECT_TRUE(Near(PixelAt(shot, 130, 590), {140, 151, 171})) << "the decline button";
    EXPECT_TRUE(Near(PixelAt(shot, 590, 590), {47, 179, 107})) << "the accept button";
    // Text: dark ink in the title band and the message, white captions on the buttons.
    EXPECT_GT(PixelsUnlike(shot, {100, 990, 520, 100}, {255, 198, 41}), 300) << "the title";
    EXPECT_GT(PixelsUnlike(shot, {90, 720, 540, 200}, {255, 255, 255}), 500) << "the message";
    EXPECT_GT(PixelsUnlike(shot, {520, 560, 140, 60}, {47, 179, 107}), 80) << "the accept caption";
}

TEST_F(ViewFixture, ThePopupWithOneAnswerShowsOneWideButton) {
    ASSERT_NE(w.world.Instantiate("ui_popup"), nullptr);
    w.Frame();
    w.Get<Core::UI::ModelPopup>("Popup").ShowPopup(
        Core::UI::PopupData(nullptr, "Level complete", "A new garage awaits.", "OK"));
    w.RunFor(0.4);
    const engine::Image shot = Screenshot("popup_single");
    EXPECT_TRUE(Near(PixelAt(shot, 200, 590), {47, 179, 107})) << "the wide accept button";
    // Just left of the wide button the white panel must show, with nothing of a second button
    // there.
    EXPECT_TRUE(Near(PixelAt(shot, 110, 590), {255, 255, 255})) << "no decline button";
}

TEST_F(ViewFixture, TheSplashCoversTheSceneWithItsNameAndMessage) {
    ASSERT_NE(w.world.Instantiate("ui_splash"), nullptr);
    w.Frame();
    w.Get<Core::UI::ModelSplashscreen>("Splash").Show("LOADING", nullptr);
    w.RunFor(0.4);
    const engine::Image shot = Screenshot("splash");
    const glm::ivec3 navy{29, 43, 63};
    // The same pixel is sampled again after Hide, so the two checks together show the backdrop
    // coming and going.
    EXPECT_TRUE(Near(PixelAt(shot, 10, 1550), navy)) << "the backdrop covers the scene";
    EXPECT_TRUE(Near(PixelAt(shot, 710, 600), navy));
    EXPECT_TRUE(Near(PixelAt(shot, 10, 10), {20, 32, 49})) << "down to the road";
    EXPECT_TRUE(Near(PixelAt(shot, 230, 1110), {255, 198, 41})) << "the taxi sign";
    EXPECT_GT(PixelsUnlike(shot, {40, 900, 640, 120}, navy), 2000) << "the game's name";
    EXPECT_GT(PixelsUnlike(shot, {160, 590, 400, 70}, navy), 400) << "the message";

    w.Get<Core::UI::ModelSplashscreen>("Splash").Hide();
    w.RunFor(0.4);
    const engine::Image hidden = Screenshot("splash_hidden");
    EXPECT_FALSE(Near(PixelAt(hidden, 10, 1550), navy)) << "hidden, the scene shows again";
}

TEST_F(ViewFixture, TheTouchStickFloatsWhereTheFingerIsAndItsKnobStaysOnTheRim) {
    ASSERT_NE(w.world.Instantiate("ui_touch_stick"), nullptr);
    w.Frame();
    w.Pointer(engine::PointerPhase::Down, {300, 400});
    w.Frame();
    // The finger goes 300 right of where it came down, well past the knob's reach of 100, so the
    // knob has to stop at x = 300 + 100 = 400 while the finger is at 600.
    w.Pointer(engine::PointerPhase::Move, {300 + 300, 400});
    w.Frame();
    const engine::Image shot = Screenshot("touch_stick");
    EXPECT_TRUE(Near(PixelAt(shot, 400, 400), {255, 198, 41}, 30))
        << "the knob's dot, 100 units right of the base";
    EXPECT_FALSE(Near(PixelAt(shot, 600, 400), {255, 198, 41}, 30)) << "not under the finger";
}

}  // namespace
}  // namespace presentation_testing
