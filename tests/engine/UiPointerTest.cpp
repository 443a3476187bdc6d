/*
 * Drives the UI's pointer handling with made-up events and checks what controls hear and which
 * graphic a point hits. The fixture's Send passes a phase, position and pointer id straight to the
 * UiSystem, and a PointerRecorder on the control notes the calls it gets, which the tests compare
 * as a list of short names. A press is kept per pointer id from Down until Up or Cancel, so the
 * order of the sends matters. The hit tests skip events and ask HitTest directly, and the last
 * test goes through Input and the frame loop instead.
 */
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::PointerEvent;
using engine::PointerPhase;
using Kinds = std::vector<std::string>;
using testing_support::PointerRecorder;
using testing_support::UiWorld;

// A 720 × 1280 screen (canvas units = pixels) with one 100 × 100 control centred at (150, 150).
class UiPointerTest : public ::testing::Test {
protected:
    // The image is what the pointer hits, and the recorder beside it is the handler that hears the
    // events.
    UiPointerTest() {
        engine::SceneObject& button = ui.Element(hud.GetObject(), "Button", {150, 150}, {100, 100});
        button.AddComponent<engine::UiImage>();
        recorder = &button.AddComponent<PointerRecorder>();
    }

    // Bypasses Input, so handlers have run by the time this returns and no frame is needed.
    // Without an id the event comes from the mouse.
    void Send(PointerPhase phase, glm::vec2 at, int64_t id = PointerEvent::kMousePointer) {
        engine::UiSystem::Ensure(ui.world).OnPointerEvent({id, phase, at});
    }

    UiWorld ui;
    engine::Canvas& hud = ui.AddCanvas("Hud");
    PointerRecorder* recorder = nullptr;
};

TEST_F(UiPointerTest, PressAndReleaseOverTheControlClicks) {
    Send(PointerPhase::Down, {150, 150});
    // The release is about 11 pixels from the press, still over the control (100 to 200 on both
    // axes), and with no Move in between it stays a click. The click carries both positions.
    Send(PointerPhase::Up, {160, 155});
    EXPECT_EQ(recorder->Kinds(), (Kinds{"down", "up", "click"}));
    EXPECT_EQ(recorder->entries[2].position, glm::vec2(160, 155));
    EXPECT_EQ(recorder->entries[2].pressPosition, glm::vec2(150, 150));
}

TEST_F(UiPointerTest, PressReleasedOutsideTheControlSendsUpButNoClick) {
    Send(PointerPhase::Down, {150, 150});
    // No Move is sent, so the distance alone starts no drag; the click is dropped because the
    // release is not over the pressed control.
    Send(PointerPhase::Up, {400, 400});
    EXPECT_EQ(recorder->Kinds(), (Kinds{"down", "up"}));
}

TEST_F(UiPointerTest, PressOutsideAndReleaseOverTheControlSendsNothing) {
    Send(PointerPhase::Down, {400, 400});
    Send(PointerPhase::Up, {150, 150});
    EXPECT_TRUE(recorder->entries.empty());
}

TEST_F(UiPointerTest, DragReportsEveryPositionAndEndsWithoutAClick) {
    Send(PointerPhase::Down, {150, 150});
    Send(PointerPhase::Move, {153, 150});  // inside the drag threshold: still a press
    // Being 20 pixels from the press crosses the threshold, so this one move yields both "begin"
    // and the first "drag", which carries (170, 150).
    Send(PointerPhase::Move, {170, 150});
    Send(PointerPhase::Move, {250, 180});  // the drag may leave the control
    Send(PointerPhase::Up, {260, 190});
    EXPECT_EQ(recorder->Kinds(), (Kinds{"down", "begin", "drag", "drag", "up", "end"}));
    EXPECT_EQ(recorder->entries[2].position, glm::vec2(170, 150));
    EXPECT_EQ(recorder->entries[3].position, glm::vec2(250, 180));
    EXPECT_EQ(recorder->entries[3].pressPosition, glm::vec2(150, 150));
    EXPECT_EQ(recorder->entries[5].position, glm::vec2(260, 190));
}

TEST_F(UiPointerTest, FingersAreTrackedSeparately) {
    engine::SceneObject& other = ui.Element(hud.GetObject(), "Other", {500, 150}, {100, 100});
    other.AddComponent<engine::UiImage>();
    auto& second = other.AddComponent<PointerRecorder>();
    Send(PointerPhase::Down, {150, 150}, 1);
    Send(PointerPhase::Down, {500, 150}, 2);
    Send(PointerPhase::Up, {500, 150}, 2);
    // Finger 2 has already gone up. Finger 1 still holds its own press at (150, 150), so a
    // 30-pixel move turns that press into a drag.
    Send(PointerPhase::Move, {180, 150}, 1);
    Send(PointerPhase::Up, {180, 150}, 1);
    EXPECT_EQ(second.Kinds(), (Kinds{"down", "up", "click"}));
    EXPECT_EQ(recorder->Kinds(), (Kinds{"down", "begin", "drag", "up", "end"}));
}

TEST_F(UiPointerTest, CancelledPressLetsGoWithoutAClick) {
    Send(PointerPhase::Down, {150, 150});
    // A cancelled press is reported as "up", so the handler sees it end, although an Up at this
    // same point would also have clicked.
    Send(PointerPhase::Cancel, {150, 150});
    EXPECT_EQ(recorder->Kinds(), (Kinds{"down", "up"}));
}

// Sequences a device or the driver may send that a well-behaved player never makes.
struct OddSequence {
    const char* name;
    std::vector<std::pair<PointerPhase, glm::vec2>> steps;  // all by finger 4
    Kinds expected;
};

TEST_F(UiPointerTest, OddSequencesGiveSaneEvents) {
    // A NaN position is expected to hit no control and to start no drag; a press already held
    // still gets its "up", but no click.
    const float nan = std::nanf("");
    // A second Down for a held id ends the first press with an "up" and no click, then starts a
    // new press, which can click as usual.
    const std::vector<OddSequence> cases = {
        {"lifted without going down", {{PointerPhase::Up, {150, 150}}}, {}},
        {"moved without going down",
         {{PointerPhase::Move, {150, 150}}, {PointerPhase::Move, {300, 300}}},
         {}},
        {"cancelled without going down", {{PointerPhase::Cancel, {150, 150}}}, {}},
        {"an id pressed again before its release",
         {{PointerPhase::Down, {150, 150}}, {PointerPhase::Down, {150, 150}}, {PointerPhase::Up, {150, 150}}},
         {"down", "up", "down", "up", "click"}},
        {"lifted twice",
         {{PointerPhase::Down, {150, 150}}, {PointerPhase::Up, {150, 150}}, {PointerPhase::Up, {150, 150}}},
         {"down", "up", "click"}},
        {"pressed nowhere", {{PointerPhase::Down, {nan, nan}}, {PointerPhase::Up, {150, 150}}}, {}},
        {"dragged to nowhere",
         {{PointerPhase::Down, {150, 150}}, {PointerPhase::Move, {nan, nan}}, {PointerPhase::Up, {nan, nan}}},
         {"down", "up"}},
    };
    for (const OddSequence& c : cases) {
        SCOPED_TRACE(c.name);
        // Also drops the "up" that the closing Cancel would produce if the previous case had left
        // a press held.
        recorder->entries.clear();
        for (const auto& [phase, at] : c.steps) Send(phase, at, 4);
        EXPECT_EQ(recorder->Kinds(), c.expected);
        Send(PointerPhase::Cancel, {0, 0}, 4);  // leave nothing pressed for the next case
    }
}

TEST_F(UiPointerTest, ControlDestroyedMidPressHearsNothingMore) {
    Send(PointerPhase::Down, {150, 150});
    // Destruction is queued and happens in the frame below, after which recorder dangles. The
    // sends that follow, including a fresh press where the control stood, are therefore run
    // without reading it.
    ui.world.QueueDestroy(recorder->GetObject());
    ui.Frame();
    Send(PointerPhase::Move, {200, 200});
    Send(PointerPhase::Up, {150, 150});
    Send(PointerPhase::Down, {150, 150});
    Send(PointerPhase::Up, {150, 150});
}

TEST_F(UiPointerTest, EventsBubbleToTheNearestHandlerAbove) {
    // A label on top of the button, as buttons carry their caption: the press still reaches the button.
    engine::SceneObject& caption = ui.world.CreateObject("Caption", &recorder->GetObject());
    // Anchors from (0, 0) to (1, 1) spread the caption over the whole button, so it takes the hit
    // in the button's place.
    UiWorld::Rect(caption, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    caption.AddComponent<engine::UiImage>();  // a hit target with no handler of its own
    Send(PointerPhase::Down, {150, 150});
    Send(PointerPhase::Up, {150, 150});
    EXPECT_EQ(recorder->Kinds(), (Kinds{"down", "up", "click"}));
}

TEST_F(UiPointerTest, DragOfAControlInsideADragAreaMovesTheAreaAndReleasesTheControl) {
    // The button sits on a full-screen area that handles drags (a scroll panel, a stick area).
    engine::SceneObject& area = ui.world.CreateObject("Area", &hud.GetObject());
    UiWorld::Rect(area, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    area.AddComponent<engine::UiImage>();
    auto& areaRecorder = area.AddComponent<PointerRecorder>();
    auto& click = ui.Element(area, "Clicker", {600, 600}, {100, 100});
    click.AddComponent<engine::UiImage>();
    auto& clicker = click.AddComponent<testing_support::ClickRecorder>();
    Send(PointerPhase::Down, {600, 600});
    // A 50-pixel move is a drag, and it goes to the area above the clicker. The release comes back
    // over the clicker, so it is the drag, not the position, that prevents the click.
    Send(PointerPhase::Move, {600, 650});
    Send(PointerPhase::Up, {600, 600});
    EXPECT_EQ(clicker.clicks, 0);
    EXPECT_EQ(areaRecorder.Kinds(), (Kinds{"down", "begin", "drag", "up", "end"}));
}

struct HitCase {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    void (*arrange)(UiWorld& ui, engine::Canvas& top);
    bool topGetsTheHit;
};

// A second canvas draws a control exactly over the first one's; which one the pointer reaches.
TEST(UiHitTestTest, CanvasOrderAlphaAndEnabledDecideWhoIsHit) {
    const HitCase cases[] = {
        {"higher sort order on top", [](UiWorld&, engine::Canvas&) {}, true},
        {"lower sort order below", [](UiWorld&, engine::Canvas& top) { top.sortOrder = -5; }, false},
        {"disabled canvas", [](UiWorld&, engine::Canvas& top) { top.SetEnabled(false); }, false},
        {"group at alpha 0",
         [](UiWorld&, engine::Canvas& top) { top.GetObject().AddComponent<engine::CanvasGroup>().alpha = 0; },
         false},
        {"group at low alpha still blocks",
         [](UiWorld&, engine::Canvas& top) {
             top.GetObject().AddComponent<engine::CanvasGroup>().alpha = 0.05f;
         },
         true},
        {"group not blocking",
         [](UiWorld&, engine::Canvas& top) {
             top.GetObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
         },
         false},
        {"raycaster disabled",
         [](UiWorld&, engine::Canvas& top) {
             top.GetObject().AddComponent<engine::GraphicRaycaster>().SetEnabled(false);
         },
         false},
        {"inactive object", [](UiWorld&, engine::Canvas& top) { top.GetObject().Child(0).SetActive(false); },
         false},
        {"graphic not a target",
         [](UiWorld&, engine::Canvas& top) {
             top.GetObject().Child(0).FindComponent<engine::UiImage>()->raycastTarget = false;
         },
         false},
    };
    for (const auto& c : cases) {
        UiWorld ui;
        engine::Canvas& bottom = ui.AddCanvas("Bottom", 0);
        engine::Canvas& top = ui.AddCanvas("Top", 1);
        auto& below = ui.Element(bottom.GetObject(), "Below", {150, 150}, {100, 100});
        below.AddComponent<engine::UiImage>();
        auto& above = ui.Element(top.GetObject(), "Above", {150, 150}, {100, 100});
        above.AddComponent<engine::UiImage>();
        // Has to follow the creation of Above, since some cases reach it through Child(0).
        c.arrange(ui, top);
        const engine::UiHit hit = engine::UiSystem::Ensure(ui.world).HitTest({150, 150});
        // Some graphic is hit in each case, the lower one if not the top one; stopping here keeps
        // the next line from following a null.
        ASSERT_TRUE(hit.graphic) << c.name;
        EXPECT_EQ(&hit.graphic->GetObject(), c.topGetsTheHit ? &above : &below) << c.name;
    }
}

TEST(UiHitTestTest, DisabledNestedCanvasHidesItsSubtreeFromThePointer) {
    UiWorld ui;
    engine::Canvas& hud = ui.AddCanvas("Hud");
    auto& under = ui.Element(hud.GetObject(), "Under", {150, 150}, {100, 100});
    under.AddComponent<engine::UiImage>();
    engine::Canvas& popup = ui.AddCanvas("Popup", 0, &hud.GetObject());
    auto& button = ui.Element(popup.GetObject(), "Button", {150, 150}, {100, 100});
    button.AddComponent<engine::UiImage>();
    auto& system = engine::UiSystem::Ensure(ui.world);
    EXPECT_EQ(&system.HitTest({150, 150}).graphic->GetObject(), &button);
    // Switching off the nested canvas takes its button out of the hit test but leaves Hud working,
    // so the same point falls through to Under.
    popup.SetEnabled(false);
    EXPECT_EQ(&system.HitTest({150, 150}).graphic->GetObject(), &under);
    EXPECT_FALSE(system.HitTest({600, 600}).graphic);
}

TEST(UiHitTestTest, PointerPositionsScaleWithTheScreen) {
    UiWorld ui({360, 640});  // half size: a pixel is two canvas units
    engine::Canvas& hud = ui.AddCanvas("Hud");
    auto& button = ui.Element(hud.GetObject(), "Button", {150, 150}, {100, 100});
    button.AddComponent<engine::UiImage>();
    auto& system = engine::UiSystem::Ensure(ui.world);
    // Pixel (75, 75) is unit (150, 150), the button's centre, while pixel (150, 150) is unit (300,
    // 300), outside its 100 to 200 range.
    EXPECT_TRUE(system.HitTest({75, 75}).graphic);
    EXPECT_FLOAT_EQ(system.HitTest({75, 75}).canvasScale, 0.5f);
    EXPECT_FALSE(system.HitTest({150, 150}).graphic);
}

TEST(UiPointerInputTest, InjectedPointersReachControlsThroughTheFrameLoop) {
    UiWorld ui;
    ui.world.AddSystem(std::make_unique<engine::Input>(false));
    engine::Canvas& hud = ui.AddCanvas("Hud");
    auto& button = ui.Element(hud.GetObject(), "Button", {150, 150}, {100, 100});
    button.AddComponent<engine::UiImage>();
    auto& recorder = button.AddComponent<PointerRecorder>();
    auto* input = engine::Input::Of(ui.world);
    ui.Frame();
    input->InjectPointer({7, PointerPhase::Down, {150, 150}});
    // Both events wait until the next frame, which delivers them in order; a press and release
    // within one frame still make a click.
    input->InjectPointer({7, PointerPhase::Up, {150, 150}});
    EXPECT_TRUE(recorder.entries.empty());
    ui.Frame();
    EXPECT_EQ(recorder.Kinds(), (Kinds{"down", "up", "click"}));
}

}  // namespace
