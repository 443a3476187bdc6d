/*
 * Checks the binders that connect a host model's observable values to labels, images, particles,
 * sliders and canvases. A test spawns a host with bound views and runs a frame so the binders
 * attach, then changes a value on the model and reads the view. Simple views are read straight
 * after SetValue with no frame between, while canvas transitions need simulated time through
 * RunFor. The slider also writes back to the model. The last tests cover fitting a window's
 * anchors to the device's safe area.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "TestHost.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "presentation/binders/CanvasBinders.h"

namespace presentation_testing {
namespace {

struct BinderFixture : ::testing::Test {
    BinderFixture() { TestHost::Register(w.world.Factory()); }
    // The prefabs in these tests name their root "Host", and the lookup depends on that.
    TestHost& Host() { return w.Get<TestHost>("Host"); }
    // A host model with one child carrying `components`.
    void SpawnBound(const std::string& components) {
        // `components` is spliced into a JSON array, so it must be one or more component objects
        // separated by commas, without the enclosing brackets. The bound object is then found at
        // "Host/View".
        w.Spawn(R"({"name": "Host", "components": [{"type": "Canvas"}, {"type": "TestHost"}],
                    "children": [{"name": "View", "components": [)" +
                components + "]}]}");
        // The binders attach during this frame, so on return the view already shows the model's
        // starting value.
        w.Frame();
    }
    PresentationWorld w;
};

TEST_F(BinderFixture, LabelsFormatEveryValueThroughTheirMask) {
    SpawnBound(R"({"type": "RectTransform"}, {"type": "Label", "text": "editor"},
                  {"type": "ZBindLabelInt", "key": "Count", "mask": "<sprite name=cash>{0}"})");
    auto& label = w.Get<engine::Label>("Host/View");
    // Binding alone replaces the text "editor" with the model's initial 0, before any SetValue.
    EXPECT_EQ(label.Text(), "<sprite name=cash>0");
    Host().Count.SetValue(250);
    EXPECT_EQ(label.Text(), "<sprite name=cash>250");
}

TEST_F(BinderFixture, ThePlainMaskShowsTheValuesTextForm) {
    // B and C share one key to compare masks on the same 2.5: without a mask the label shows the
    // bare number, and {0:F1} formats it to one decimal with the unit after it.
    w.Spawn(R"({"name": "Host", "components": [{"type": "Canvas"}, {"type": "TestHost"}], "children": [
        {"name": "A", "components": [{"type": "Label"}, {"type": "ZBindLabel", "key": "Text"}]},
        {"name": "B", "components": [{"type": "Label"}, {"type": "ZBindLabelFloat", "key": "Amount"}]},
        {"name": "C", "components": [{"type": "Label"}, {"type": "ZBindLabelFloat", "key": "Amount", "mask": "{0:F1} km"}]}]})");
    w.Frame();
    Host().Text.SetValue("LOADING");
    Host().Amount.SetValue(2.5f);
    EXPECT_EQ(w.Get<engine::Label>("Host/A").Text(), "LOADING");
    EXPECT_EQ(w.Get<engine::Label>("Host/B").Text(), "2.5");
    EXPECT_EQ(w.Get<engine::Label>("Host/C").Text(), "2.5 km");
}

TEST_F(BinderFixture, AnIntLabelBoundToAFloatShowsNothingAndSaysNothing) {
    // Capturing starts before the spawn, so that a message logged while binding would be caught as
    // well.
    testing_support::LogCapture log;
    // The key exists on the host but holds a float, which an int binder does not accept. The
    // binder stays unattached and the label keeps its prefab text.
    SpawnBound(R"({"type": "Label", "text": "editor"}, {"type": "ZBindLabelInt", "key": "Amount"})");
    Host().Amount.SetValue(3.5f);
    EXPECT_EQ(w.Get<engine::Label>("Host/View").Text(), "editor");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BinderFixture, ImageFillAndProgressBarFollowTheValue) {
    w.Spawn(R"({"name": "Host", "components": [{"type": "Canvas"}, {"type": "TestHost"}], "children": [
        {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                        {"type": "ZBindImageFill", "key": "Amount"}]},
        {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5]},
                                       {"type": "ZBindProgressBar", "key": "Amount"}]}]})");
    w.Frame();
    Host().Amount.SetValue(0.25f);
    EXPECT_FLOAT_EQ(w.Get<engine::UiImage>("Host/Fill").fillAmount, 0.25f);
    // The bar is drawn by moving the right anchor: x becomes the value, 0.25, and y keeps the 0.5
    // from the prefab.
    EXPECT_EQ(w.Get<engine::RectTransform>("Host/Bar").anchorMax, glm::vec2(0.25f, 0.5f));
}

TEST_F(BinderFixture, ColourAndEmissionBindersFollowTheValueFromTheFirstFrame) {
    w.Spawn(R"({"name": "Host", "components": [{"type": "Canvas"}, {"type": "TestHost"}], "children": [
        {"name": "Image", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                         {"type": "ZBindImageColor", "key": "Tint"}]},
        {"name": "Sprite", "components": [{"type": "MeshRenderer", "mesh": "Box"},
                                          {"type": "ZBindSpriteColor", "key": "Tint"}]},
        {"name": "Sparks", "components": [{"type": "ParticleSystem"},
                                          {"type": "ZBindParticleColor", "key": "Tint"},
                                          {"type": "ZBindParticleEmission", "key": "Flag"}]}]})");
    const engine::Color white = engine::Color::White();
    // Set before the first frame, so the binders have to pick the value up when they attach rather
    // than through a later change.
    Host().Tint.SetValue({0.2f, 0.4f, 0.6f, 1.0f});
    w.Frame();
    const engine::Color first{0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_EQ(w.Get<engine::UiImage>("Host/Image").color, first);
    EXPECT_EQ(w.Get<engine::MeshRenderer>("Host/Sprite").OwnMaterial().color, first);
    EXPECT_EQ(w.Get<engine::ParticleSystem>("Host/Sparks").startColor, first);
    EXPECT_FALSE(w.Get<engine::ParticleSystem>("Host/Sparks").emissionEnabled) << "the flag starts false";

    // No frame runs after these two changes, so the views must be updated inside SetValue itself.
    Host().Tint.SetValue(white);
    Host().Flag.SetValue(true);
    EXPECT_EQ(w.Get<engine::UiImage>("Host/Image").color, white);
    EXPECT_EQ(w.Get<engine::MeshRenderer>("Host/Sprite").OwnMaterial().color, white);
    EXPECT_EQ(w.Get<engine::ParticleSystem>("Host/Sparks").startColor, white);
    EXPECT_TRUE(w.Get<engine::ParticleSystem>("Host/Sparks").emissionEnabled);
}

TEST_F(BinderFixture, ALabelBinderWhoseLabelIsGoneStaysQuiet) {
    SpawnBound(R"({"type": "Label"}, {"type": "ZBindLabel", "key": "Text"})");
    w.Get<engine::Label>("Host/View").Destroy();
    // Runs a frame after Destroy so that the label is really gone before the value changes.
    w.Frame();
    Host().Text.SetValue("after");  // reaches the binder, which has nothing left to write to
    EXPECT_EQ(Host().Text.Listeners().Count(), 1u) << "the binder itself is still bound";
    EXPECT_EQ(w.Object("Host/View").FindComponent<engine::Label>(), nullptr);
}

// The binding has to stop by itself: each side notifies the other, so without an end to the echo a
// single change would go round for ever.
TEST_F(BinderFixture, ASliderIsBoundBothWays) {
    SpawnBound(R"({"type": "RectTransform", "sizeDelta": [400, 40]}, {"type": "Slider"},
                  {"type": "ZBindSlider", "key": "Amount"})");
    auto& slider = w.Get<engine::Slider>("Host/View");
    int writes = 0;
    // Counts each notification from the model, which makes the echo visible: setting 0.4 notifies
    // once, the slider writes 0.4 back for the second, and nothing follows.
    Host().Amount.Listeners().Add([&](const float&) { ++writes; });
    Host().Amount.SetValue(0.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.4f);
    EXPECT_EQ(writes, 2) << "the slider echoes the value once, and the echo ends there";
    slider.SetValue(0.9f);
    EXPECT_FLOAT_EQ(Host().Amount.Value(), 0.9f);
    // Starting from the slider there is only one model write, so the count goes from 2 to 3.
    EXPECT_EQ(writes, 3);
    // The model briefly holds 7, the slider limits it to 1, and its echo puts that 1 into the
    // model before SetValue returns.
    Host().Amount.SetValue(7.0f);
    EXPECT_FLOAT_EQ(Host().Amount.Value(), 1.0f)
        << "the echo brings an out-of-range value into the slider's range";
}

// A canvas bound by a fade binder, with its window as the first child.
std::string FadingCanvas(const std::string& binder) {
    // `binder` is a single JSON component object. It sits on "Host/Panel" beside the canvas, while
    // the model is on the parent, so the binder has to find its host further up. The window fills
    // the panel and is the object that sliding and safe-area binders move.
    return R"({"name": "Host", "components": [{"type": "TestHost"}], "children": [
      {"name": "Panel", "components": [{"type": "Canvas"}, )" +
           binder + R"(], "children": [
        {"name": "Window", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]})";
}

TEST_F(BinderFixture, AFadeReachesZeroInThreeTenthsOfASecondThenDisablesAndComesBackAtOnce) {
    w.Spawn(FadingCanvas(R"({"type": "ZBindCanvasFade", "key": "Flag"})"));
    auto& canvas = w.Get<engine::Canvas>("Host/Panel");
    // The prefab lists neither a canvas group nor a raycaster. Both are looked up straight after
    // Spawn, before any frame, so they must have been added by then.
    auto* group = w.Object("Host/Panel").FindComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "a canvas group is added when it comes alive";
    EXPECT_NE(w.Object("Host/Panel").FindComponent<engine::GraphicRaycaster>(), nullptr);
    w.Frame();  // binds to false: fades out the opaque canvas
    // Half of the 0.3 second fade, so alpha must lie strictly between its ends while the canvas is
    // still enabled.
    w.RunFor(0.15);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_TRUE(canvas.IsEnabled());
    // Brings the total to 0.32 seconds, just past the end. The canvas may be disabled only once
    // the fade is complete.
    w.RunFor(0.17);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(canvas.IsEnabled());

    w.Get<TestHost>("Host").Flag.SetValue(true);
    // No frame has run since the flag changed. The canvas must be enabled first, or the fade-in
    // would not be seen.
    EXPECT_TRUE(canvas.IsEnabled()) << "enabled at once, then faded in";
    w.RunFor(0.32);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(canvas.IsEnabled());
}

TEST_F(BinderFixture, TheLastValueWinsWhenTransitionsOverlap) {
    w.Spawn(FadingCanvas(R"({"type": "ZBindCanvasFade", "key": "Flag"})"));
    auto& canvas = w.Get<engine::Canvas>("Host/Panel");
    w.Frame();
    // Interrupts the fade-out about a third of the way through. The 0.5 seconds that follow
    // outlast both the rest of that fade and the new one, so a leftover fade-out would show up as
    // a disabled canvas.
    w.RunFor(0.1);
    w.Get<TestHost>("Host").Flag.SetValue(true);
    w.RunFor(0.5);
    EXPECT_TRUE(canvas.IsEnabled());
    EXPECT_FLOAT_EQ(w.Object("Host/Panel").FindComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(BinderFixture, ATranslatingCanvasSlidesItsWindowOffscreenAndBack) {
    w.Spawn(FadingCanvas(R"({"type": "ZBindCanvasTranslate", "key": "Flag", "offscreen": [0, -1600]})"));
    auto& window = w.Get<engine::RectTransform>("Host/Panel/Window");
    w.Frame();
    // The flag starts false, so binding alone sends the window out; the canvas is disabled once it
    // has arrived at the offscreen position.
    w.RunFor(0.32);
    EXPECT_EQ(window.anchoredPosition, glm::vec2(0.0f, -1600.0f));
    EXPECT_FALSE(w.Get<engine::Canvas>("Host/Panel").IsEnabled());
    w.Get<TestHost>("Host").Flag.SetValue(true);
    w.RunFor(0.32);
    EXPECT_EQ(window.anchoredPosition, glm::vec2(0.0f));
}

TEST(SafeArea, TheWindowIsKeptInsideTheSafeArea) {
    using KelCommon::Binders::ClipAnchorsToSafeArea;
    // The rectangle is a position and a size, not two corners, with y counted from the bottom.
    // Position 100 and height 1900 on a 2000 pixel screen give anchors 100 / 2000 = 0.05 and (100
    // + 1900) / 2000 = 1; starting at 0 with the same height gives 0 and 0.95.
    const struct {
        const char* name;
        engine::UiRect safe;
        glm::vec2 min, max;
    } cases[] = {
        {"whole screen", {{0, 0}, {1000, 2000}}, {0, 0}, {1, 1}},
        {"100 px above the bottom", {{0, 100}, {1000, 1900}}, {0, 0.05f}, {1, 1}},
        {"notch at the top", {{0, 0}, {1000, 1900}}, {0, 0}, {1, 0.95f}},
    };
    for (const auto& c : cases) {
        // A fresh world and window for each case, so anchors clipped by one case do not carry into
        // the next.
        PresentationWorld w;
        auto& window = w.world.CreateObject("Window").AddComponent<engine::RectTransform>();
        window.anchorMin = {0, 0};
        window.anchorMax = {1, 1};
        ClipAnchorsToSafeArea(window, c.safe, {1000, 2000});
        EXPECT_NEAR(window.anchorMin.y, c.min.y, 1e-6f) << c.name;
        EXPECT_NEAR(window.anchorMax.y, c.max.y, 1e-6f) << c.name;
        EXPECT_EQ(window.anchorMin.x, c.min.x) << c.name;
    }
}

TEST(SafeArea, ABoundCanvasAppliesTheDevicesSafeAreaWhenItComesAlive) {
    PresentationWorld w;
    TestHost::Register(w.world.Factory());
    const glm::ivec2 screen = engine::UiScreenSize();
    // Leaves out the lowest twentieth of the screen, which should lift the window's lower anchor
    // to 0.05.
    engine::SetSafeAreaOverride(engine::UiRect{{0, screen.y * 0.05f}, {float(screen.x), screen.y * 0.95f}});
    w.Spawn(FadingCanvas(R"({"type": "ZBindCanvas", "key": "Flag"})"));
    // The override is global, so it is cleared before the expectation. The result still shows it
    // because the canvas applies the safe area during Spawn.
    engine::SetSafeAreaOverride(std::nullopt);
    EXPECT_NEAR(w.Get<engine::RectTransform>("Host/Panel/Window").anchorMin.y, 0.05f, 1e-5f);
}

}  // namespace
}  // namespace presentation_testing
