/*
 * Plays simulated pointer and key input into buttons, joysticks and key shortcuts, and checks
 * which words and stick signals reach a TestHost. Tests spawn a JSON prefab, run a frame, inject
 * input, run further frames for the controls to react, then read the host's recorded `received` or
 * `sticks`. The host is reached in two ways: as a component on the canvas above the control, or,
 * for the floating stick, as the model registered in ObservableService. Signals accumulate in the
 * host, so counts depend on everything sent since it was created or last cleared.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "TestHost.h"
#include "core/registry/ObservableService.h"
#include "engine/input/KeyCodes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace presentation_testing {
namespace {

using KelCommon::Controls::JoystickEvent;
using KelCommon::Controls::JoystickSignal;
using KelCommon::Controls::JoystickType;

// The test screen is 720 × 1560 render pixels, one canvas unit each; its centre is (360, 780).
constexpr glm::vec2 kCentre{360.0f, 780.0f};

// A full-screen canvas whose host model receives what its controls send.
std::string HostedCanvas(const std::string& children) {
    return R"({"name": "UI", "components": [{"type": "Canvas"}, {"type": "TestHost"}], "children": [)" +
           children + "]}";
}

// TestHost is registered in the constructor because the prefabs name it by its type string, so the
// factory must know it before the first Spawn.
struct ControlsFixture : ::testing::Test {
    ControlsFixture() { TestHost::Register(w.world.Factory()); }
    // Valid only after a HostedCanvas has been spawned, since it looks the host up at the root
    // object "UI".
    TestHost& Host() { return w.Get<TestHost>("UI"); }
    PresentationWorld w;
};

// The size matters to the tests: 200 × 100 around the screen centre covers x 260 to 460 and y 730
// to 830, so kCentre hits the button and (100, 100) misses it.
constexpr const char* kButton = R"({"name": "Button", "components": [
    {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "ZButtonFSM", "key": "upgrade"}]})";

TEST_F(ControlsFixture, AButtonDarkensWhilePressedAndSendsItsKeyOnAClick) {
    w.Spawn(HostedCanvas(kButton));
    w.Frame();
    auto& graphic = w.Get<engine::Graphic>("UI/Button");
    EXPECT_EQ(graphic.Tint(), engine::Color::White());
    w.Pointer(engine::PointerPhase::Down, kCentre);
    w.Frame();
    EXPECT_EQ(graphic.Tint(), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // The word belongs to the release, so a press alone must leave the host empty.
    EXPECT_TRUE(Host().received.empty());
    w.Pointer(engine::PointerPhase::Up, kCentre);
    w.Frame();
    EXPECT_EQ(graphic.Tint(), engine::Color::White());
    EXPECT_EQ(Host().received, std::vector<std::string>{"upgrade"});
}

TEST_F(ControlsFixture, AButtonPressedAndReleasedOutsideSendsNothing) {
    w.Spawn(HostedCanvas(kButton));
    w.Frame();
    w.Pointer(engine::PointerPhase::Down, kCentre);
    w.Frame();
    // The pointer leaves the button while still held. The release then lands outside, which has to
    // restore the tint without counting as a click.
    w.Pointer(engine::PointerPhase::Move, {100, 100});
    w.Frame();
    w.Pointer(engine::PointerPhase::Up, {100, 100});
    w.Frame();
    EXPECT_EQ(w.Get<engine::Graphic>("UI/Button").Tint(), engine::Color::White());
    EXPECT_TRUE(Host().received.empty());
}

// The canvas carries no TestHost, so the click has no receiver. There is no expectation to check:
// the test passes if the click is handled without a failure. Press and release also fall within
// one frame here.
TEST_F(ControlsFixture, AButtonWithNoHostStaysSilent) {
    w.Spawn(R"({"name": "Bare", "components": [{"type": "Canvas"}], "children": [)" + std::string(kButton) +
            "]}");
    w.Frame();
    w.Pointer(engine::PointerPhase::Down, kCentre);
    w.Pointer(engine::PointerPhase::Up, kCentre);
    w.Frame();  // nothing to reach, nothing to fail
}

// Anchors from 0 to 1 with a zero sizeDelta stretch the area over the whole canvas. The image has
// alpha 0, so it is invisible yet must still catch the press.
constexpr const char* kStickArea = R"({"name": "Stick", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "ZJoystick", "joystickType": "Camera"}]})";

TEST_F(ControlsFixture, AJoystickPressSendsNoDirectionAndADragDeflectsItByDistanceTimesSensitivity) {
    w.Spawn(HostedCanvas(kStickArea));
    w.Frame();
    // Deflection is distance divided by 200 pixels, limited to 1: 100 gives 0.5, -120 gives -0.6,
    // and 300 would give 1.5 but is held at 1.
    const struct {
        float pixels;
        glm::vec2 expected;
    } cases[] = {{300.0f, {1.0f, 0.0f}}, {100.0f, {0.5f, 0.0f}}, {-120.0f, {-0.6f, 0.0f}}};
    for (const auto& c : cases) {
        // Without this, front() would still be the Press of the previous case.
        Host().sticks.clear();
        w.Drag(kCentre, kCentre + glm::vec2(c.pixels, 0.0f));
        const auto& sent = Host().sticks;
        // Press, at least one Move, and Release. It is an ASSERT because the index size() - 2
        // below needs the elements to exist.
        ASSERT_GE(sent.size(), 3u);
        EXPECT_EQ(sent.front().type, JoystickType::Camera);
        EXPECT_EQ(sent.front().state.action, JoystickEvent::Press);
        EXPECT_EQ(sent.front().state.value, glm::vec2(0.0f));
        // The signal just before the Release is the final Move, the one that reflects the full
        // length of the drag.
        const JoystickSignal& lastMove = sent[sent.size() - 2];
        EXPECT_EQ(lastMove.state.action, JoystickEvent::Move);
        EXPECT_NEAR(lastMove.state.value.x, c.expected.x, 1e-5f) << c.pixels;
        EXPECT_NEAR(lastMove.state.value.y, c.expected.y, 1e-5f) << c.pixels;
        EXPECT_EQ(sent.back().state.action, JoystickEvent::Release);
        EXPECT_EQ(sent.back().state.value, glm::vec2(0.0f));
    }
}

TEST_F(ControlsFixture, HeldKeysPressThenMoveThenReleaseOnceAndRestSendsNothing) {
    w.Spawn(HostedCanvas(kStickArea));
    w.Frame();
    // The result is dereferenced unchecked, so the name must be one that KeyFromName knows.
    const engine::KeyCode right = *engine::KeyFromName("D");
    w.input->InjectKey(right, true);
    // Three held frames yield Press, Move, Move. The three frames after letting go yield one
    // Release and then silence, which makes the four signals expected below.
    w.Frames(3);
    w.input->InjectKey(right, false);
    w.Frames(3);
    const auto& sent = Host().sticks;
    ASSERT_EQ(sent.size(), 4u);
    const JoystickEvent expected[] = {JoystickEvent::Press, JoystickEvent::Move, JoystickEvent::Move,
                                      JoystickEvent::Release};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(sent[i].state.action, expected[i]) << i;
    // Unlike a pointer press, which starts at zero, a key press already carries its full
    // direction.
    EXPECT_EQ(sent[0].state.value, glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(sent[3].state.value, glm::vec2(0.0f));
}

// A button's keyboard shortcut: each press of one of its keys sends the button's word once, and
// only while its screen is fully shown (a screen fading out or hidden keeps quiet).
TEST_F(ControlsFixture, AKeyShortcutSendsItsWordPerPressOnlyWhileItsScreenShows) {
    w.Spawn(HostedCanvas(R"({"name": "Screen", "components": [{"type": "CanvasGroup"}], "children": [
        {"name": "Pause", "components": [{"type": "ZKeySignal", "keys": ["Escape", "P"], "key": "pause"}]}]})"));
    w.Frame();
    auto press = [&](const char* name) {
        const engine::KeyCode key = *engine::KeyFromName(name);
        w.input->InjectKey(key, true);
        w.Frames(3);  // held: still one press
        w.input->InjectKey(key, false);
        w.Frame();
    };
    press("Escape");
    press("P");
    // Space is not among the shortcut's keys, so the total must stay at the two words from Escape
    // and P.
    press("Space");
    EXPECT_EQ(Host().received, (std::vector<std::string>{"pause", "pause"}));
    auto& group = w.Get<engine::CanvasGroup>("UI/Screen");
    // Half transparent counts as hidden too: the shortcut needs a fully opaque group.
    const float hidden[] = {0.0f, 0.5f};
    for (float alpha : hidden) {
        group.alpha = alpha;
        press("Escape");
        EXPECT_EQ(Host().received.size(), 2u) << alpha;
    }
    // Alpha goes back to 1 first, so that the disabled canvas is the only thing left that can
    // silence the key.
    group.alpha = 1.0f;
    w.Get<engine::Canvas>("UI").SetEnabled(false);
    press("Escape");
    EXPECT_EQ(Host().received.size(), 2u) << "a disabled canvas";
}

// The floating stick of play: a full-screen area with a base and a knob, sending to the game.
constexpr const char* kTouchPrefab = R"({"name": "Touch", "components": [{"type": "Canvas"}], "children": [
  {"name": "Area", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": [1, 1, 1, 0]},
    {"type": "ServiceTouchInput", "anchor": "Base", "stick": "Knob"}],
   "children": [
    {"name": "Base", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200]}]},
    {"name": "Knob", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [90, 90]}]}]}]})";

// Puts the receiver on a separate object, "Game", and registers it as the IModel service before
// spawning the stick, which has no TestHost above it. Host() is of no use here because no "UI"
// object exists; tests read `game`, a pointer to a component that lives in `w`.
struct TouchFixture : ControlsFixture {
    TouchFixture() {
        game = &w.world.CreateObject("Game").AddComponent<TestHost>();
        KelCommon::Core::ObservableService<KelCommon::Core::IModel>::Register(game);
        w.Spawn(kTouchPrefab);
        w.Frame();
    }
    engine::RectTransform& Rect(const char* path) { return w.Get<engine::RectTransform>(path); }
    TestHost* game;
};

TEST_F(TouchFixture, TheStickAppearsWhereTheFingerLandsAndSaturatesAtAHundredUnits) {
    EXPECT_FALSE(w.Object("Touch/Area/Base").IsActiveSelf());
    EXPECT_FALSE(w.Object("Touch/Area/Knob").IsActiveSelf());
    // Base and Knob are anchored to the (0, 0) corner and a canvas unit is one pixel, so their
    // anchoredPosition can be compared directly with pointer coordinates.
    const glm::vec2 press{200.0f, 400.0f};
    w.Pointer(engine::PointerPhase::Down, press);
    w.Frame();
    EXPECT_TRUE(w.Object("Touch/Area/Base").IsActiveSelf());
    EXPECT_EQ(Rect("Touch/Area/Base").anchoredPosition, press);
    ASSERT_EQ(game->sticks.size(), 1u);
    EXPECT_EQ(game->sticks[0].state.action, JoystickEvent::Press);

    w.Pointer(engine::PointerPhase::Move, press + glm::vec2(0.0f, 50.0f));
    w.Frame();
    EXPECT_NEAR(game->sticks.back().state.value.y, 0.5f, 1e-5f);
    EXPECT_NEAR(Rect("Touch/Area/Knob").anchoredPosition.y, press.y + 50.0f, 1e-3f);

    // 250 units is beyond the 100 unit radius: the value stops at 1 and the knob at y 400 + 100 =
    // 500, whereas the earlier 50 units gave 0.5 and 450.
    w.Pointer(engine::PointerPhase::Move, press + glm::vec2(0.0f, 250.0f));
    w.Frame();
    EXPECT_EQ(game->sticks.back().state.action, JoystickEvent::Move);
    EXPECT_NEAR(game->sticks.back().state.value.x, 0.0f, 1e-5f);
    EXPECT_NEAR(game->sticks.back().state.value.y, 1.0f, 1e-5f);
    EXPECT_NEAR(Rect("Touch/Area/Knob").anchoredPosition.y, press.y + 100.0f, 1e-3f)
        << "the knob stays on the rim";
    EXPECT_EQ(Rect("Touch/Area/Base").anchoredPosition, press) << "the base stays put";

    w.Pointer(engine::PointerPhase::Up, press + glm::vec2(0.0f, 250.0f));
    w.Frame();
    EXPECT_EQ(game->sticks.back().state.action, JoystickEvent::Release);
    EXPECT_EQ(game->sticks.back().state.value, glm::vec2(0.0f));
    EXPECT_FALSE(w.Object("Touch/Area/Knob").IsActiveSelf());
}

TEST_F(TouchFixture, KeyboardAxesReachTheGameAsWell) {
    // One frame with the axis held gives a Press that already reads (0, 1), and one frame after
    // clearing it gives the Release, hence exactly two signals.
    w.input->SetAxisOverride("Vertical", 1.0f);
    w.Frame();
    w.input->ClearAxisOverride("Vertical");
    w.Frame();
    ASSERT_EQ(game->sticks.size(), 2u);
    EXPECT_EQ(game->sticks[0].state.value, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(game->sticks[1].state.action, JoystickEvent::Release);
}

}  // namespace
}  // namespace presentation_testing
